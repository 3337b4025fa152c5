// The program's one stored setting, the port name: QSettings with organisation
// "ZEL" and the program's base name as application, section "Setting", entry
// "Port" (~/.config/ZEL/<program>.conf on Linux, HKCU\Software\ZEL\<program> on Windows).
#pragma once

#include <QString>
#include <string>

namespace ta {

class SettingsStore {
 public:
  // `application` defaults to the program's base name.
  explicit SettingsStore(QString application = QString());

  // The stored port name, or "COM1" when there is none.
  std::string Port() const;
  void SetPort(const std::string& portName);

 private:
  QString application_;
};

}  // namespace ta
