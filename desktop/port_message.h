// The warning shown when the adapter cannot be reached on the chosen port.
#pragma once

#include <QString>
#include <string>

namespace ta {

// Why the port gave no adapter.
struct PortFailure {
  std::string portName;    // as chosen, "COM3"
  std::string devicePath;  // the device it maps to; "" when it maps to none
  bool opened = false;     // it opened, but no adapter answered at any speed
  int openError = 0;       // else the OS error of the failed open
  std::string openErrorText;
};

// "COMポート", the port digit (UTF-8, shown as written), "がオープンできません。";
// then, on a line of its own, the device and why: there is no such device, another
// program holds it, the user may not use it (with the dialout hint under it), it is no
// serial port, or it opened but no KORVIA X-7 answered.
QString PortOpenFailureMessage(const PortFailure& failure);

}  // namespace ta
