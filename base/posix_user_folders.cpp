#include <cstdlib>

#include "base/user_folders.h"

namespace ta {

namespace {

// $XDG_VARIABLE/ZEL when it holds an absolute path, else ~/UNDER_HOME/ZEL.
std::string UserFolder(const char* xdgVariable, const char* underHome) {
  const char* xdg = std::getenv(xdgVariable);
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/ZEL";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/" + underHome + "/ZEL";
}

}  // namespace

std::string UserConfigFolder() {
  return UserFolder("XDG_CONFIG_HOME", ".config");
}

std::string UserCacheFolder() {
  return UserFolder("XDG_CACHE_HOME", ".cache");
}

}  // namespace ta
