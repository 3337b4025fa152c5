// How a user-visible port name ("COM3") becomes a device path on each platform.
// Both rules are pure and built everywhere; the platform's serial device file
// picks its own for DefaultPortPath.
#pragma once

#include <optional>
#include <string>

namespace ta {

// n of "COMn" (n from 1, no leading zero); nothing for any other name.
std::optional<int> ComPortNumber(const std::string& name);

// A name that reads as a COM port, "COM" in any case and digits ("com3"), in
// the capitals the programs write it in ("COM3"); nothing for any other name.
// Whether that port exists is ComPortNumber's and the platform's to say.
std::optional<std::string> ComName(const std::string& name);

// COMn (COM1 to COM9, the names the programs offer, in any case) is
// /dev/ttyS(n-1); an absolute path is used as it is; anything else (COM0,
// COM10) names nothing.
std::string PosixPortPath(const std::string& name);

// COMn (in any case, as Windows reads device names) is \\.\COMn for any n, the
// form that also reaches COM10 and above; a path in the device namespace
// (\\.\...) is used as it is; anything else names nothing.
std::string WindowsPortPath(const std::string& name);

}  // namespace ta
