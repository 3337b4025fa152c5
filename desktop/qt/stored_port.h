// The program's one stored setting, the port name: QSettings with organisation
// "ZEL" and the program's base name as application, section "Setting", entry
// "Port" (~/.config/ZEL/<program>.conf on Linux).
#pragma once

#include <QString>
#include <string>

namespace ta {

class SettingsStore {
 public:
  // `application` defaults to the program's base name.
  explicit SettingsStore(QString application = QString());

  // The stored port name, "" when there is none (the shell knows the default).
  std::string Port() const;
  void SetPort(const std::string& portName);

 private:
  QString application_;
};

}  // namespace ta
