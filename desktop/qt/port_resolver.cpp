#include "desktop/qt/port_resolver.h"

#include <QDebug>

#include "serial/channel.h"
#include "serial/ports_conf.h"

namespace ta {

std::string ResolvePortName(const std::string& portName, const QString& portsFile) {
  const PortLookup lookup = LookUpPort(portName, portsFile.toStdString());
  if (!lookup.warning.empty()) qWarning().noquote() << QString::fromStdString(lookup.warning);
  // A stored name that is no port name is the port message's to tell; a refused
  // entry of the file is worth a word to whoever edits it.
  if (lookup.refusedMapping) {
    qWarning().noquote() << QString::fromStdString(lookup.error);
  }
  return lookup.device;
}

QString PortsFilePath() {
  return QString::fromStdString(PortsConfPath());
}

void InstallPortResolver() {
  // Read on every open, so an edit of the file takes effect at the next try.
  SetPortResolver([](const std::string& name) { return ResolvePortName(name, PortsFilePath()); });
}

void RemovePortResolver() {
  SetPortResolver({});
}

}  // namespace ta
