#include "desktop/port_resolver.h"

#include <QSettings>
#include <QStandardPaths>

#include "serial/channel.h"

namespace ta {

std::string ResolvePortName(const std::string& portName, const QString& portsFile) {
  const QSettings ports(portsFile, QSettings::IniFormat);
  const QString mapped =
      ports.value(QStringLiteral("Ports/") + QString::fromStdString(portName)).toString().trimmed();
  return mapped.isEmpty() ? DefaultPortPath(portName) : mapped.toStdString();
}

QString PortsFilePath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/ZEL/ports.conf");
}

void InstallPortResolver() {
  // Read on every open, so an edit of the file takes effect at the next try.
  SetPortResolver([](const std::string& name) { return ResolvePortName(name, PortsFilePath()); });
}

}  // namespace ta
