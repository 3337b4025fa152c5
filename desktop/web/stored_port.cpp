/*
 * Keeps the port name in the page's storage; reading and writing build their key in one function,
 * so both meet the same entry.
 */
#include "desktop/web/stored_port.h"

namespace ta {

namespace {

std::string StorageKey(const std::string& programName) {
  return "ZEL/" + programName + "/Setting/Port";
}

}  // namespace

std::string ReadStoredPort(Page& page, const std::string& programName) {
  return page.StoredValue(StorageKey(programName)).value_or("");
}

void WriteStoredPort(Page& page, const std::string& programName, const std::string& portName) {
  page.StoreValue(StorageKey(programName), portName);
}

}  // namespace ta
