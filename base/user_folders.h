// The per-user folders the programs keep their files in, each ending in ZEL:
// on Linux $XDG_CONFIG_HOME/ZEL (else ~/.config/ZEL) for settings and
// $XDG_CACHE_HOME/ZEL (else ~/.cache/ZEL) for what may be lost; on Windows the
// known folders RoamingAppData\ZEL and LocalAppData\ZEL (%APPDATA%, %LOCALAPPDATA%).
// posix_user_folders.cpp or win32_user_folders.cpp, chosen by the build.
#pragma once

#include <string>

namespace ta {

std::string UserConfigFolder();
std::string UserCacheFolder();

}  // namespace ta
