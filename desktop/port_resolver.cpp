#include "desktop/port_resolver.h"

#include <QDebug>
#include <QStandardPaths>

#include "desktop/ports_file.h"
#include "desktop/regular_file.h"
#include "serial/channel.h"

namespace ta {

namespace {

// The [Ports] entry for `portName`, or "" when the file has none or cannot be used.
std::string PortsEntry(const std::string& portName, const QString& portsFile) {
  const RegularFileContent file = ReadRegularFile(portsFile);
  switch (file.outcome) {
    case RegularFileContent::Outcome::kRead:
      return PortsFileEntry(file.bytes.toStdString(), portName);
    case RegularFileContent::Outcome::kMissing:
      return {};
    case RegularFileContent::Outcome::kNotRegular:
      qWarning().noquote() << portsFile << "is not a regular file; it is ignored";
      return {};
    case RegularFileContent::Outcome::kUnreadable:
      qWarning().noquote() << portsFile << "cannot be read (" + file.reason + "); it is ignored";
      return {};
  }
  return {};
}

}  // namespace

std::string ResolvePortName(const std::string& portName, const QString& portsFile) {
  const std::string entry = PortsEntry(portName, portsFile);
  if (entry.empty()) return DefaultPortPath(portName);
  const PortDevice device = DeviceOfEntry(entry);
  if (!device.refusal.empty()) {
    qWarning().noquote() << portsFile + QStringLiteral(":")
                         << QString::fromStdString(portName + ": " + device.refusal);
  }
  return device.path;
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
