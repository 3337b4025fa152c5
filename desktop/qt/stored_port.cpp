/*
 * Reads and writes one string through a QSettings object opened afresh for each call, so an
 * instance holds nothing but the application name.
 */
#include "desktop/qt/stored_port.h"

#include <QSettings>

#include "desktop/qt/program_identity.h"

namespace ta {

namespace {

constexpr char kOrganisation[] = "ZEL";
constexpr char kPortKey[] = "Setting/Port";

}  // namespace

SettingsStore::SettingsStore(QString application)
    : application_(application.isEmpty() ? ProgramBaseName() : std::move(application)) {}

std::string SettingsStore::Port() const {
  const QSettings settings(QString::fromLatin1(kOrganisation), application_);
  // A missing entry yields an invalid QVariant, whose toString() is empty, so the caller gets "".
  return settings.value(QString::fromLatin1(kPortKey)).toString().toStdString();
}

void SettingsStore::SetPort(const std::string& portName) {
  QSettings settings(QString::fromLatin1(kOrganisation), application_);
  settings.setValue(QString::fromLatin1(kPortKey), QString::fromStdString(portName));
  // Writes the value out now instead of leaving it to the event loop or the destructor.
  settings.sync();
}

}  // namespace ta
