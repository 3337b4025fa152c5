/*
 * Gives the interpreter callbacks that write its state and its image to the given paths; an empty
 * path installs an empty callback instead.
 */
#include <fstream>

#include "sim/at_interpreter.h"
#include "sim/state_file.h"

namespace ta::sim {

namespace {

void SaveImage(const std::string& path, const std::string& image) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(image.data(), static_cast<std::streamsize>(image.size()));
}

}  // namespace

void AtInterpreter::SetStateFile(const std::string& path) {
  if (path.empty()) {
    SetStateKeeper({});
    return;
  }
  // The path is captured by value, so the callback does not depend on the caller's string.
  SetStateKeeper([path](const AdapterModel& stored) { return SaveState(path, stored); });
}

void AtInterpreter::SetImageFile(const std::string& path) {
  if (path.empty()) {
    SetImageKeeper({});
    return;
  }
  SetImageKeeper([path](const std::string& image) { SaveImage(path, image); });
}

}  // namespace ta::sim
