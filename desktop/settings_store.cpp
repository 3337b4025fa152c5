/*
 * Keeps only the application name and opens QSettings anew for each read or write.
 */
#include "desktop/settings_store.h"

#include <QSettings>

#include "desktop/program_identity.h"
#include "desktop/shell/port_name.h"

namespace ta {

namespace {

constexpr char kOrganisation[] = "ZEL";
constexpr char kPortKey[] = "Setting/Port";

}  // namespace

// The base name is taken at construction, so without an explicit name the application object must
// already exist.
SettingsStore::SettingsStore(QString application)
    : application_(application.isEmpty() ? ProgramBaseName() : std::move(application)) {}

std::string SettingsStore::Port() const {
  const QSettings settings(QString::fromLatin1(kOrganisation), application_);
  // The default covers a missing entry only; an empty or malformed stored value is returned
  // unchanged.
  return settings.value(QString::fromLatin1(kPortKey), QString::fromLatin1(kDefaultPortName))
      .toString()
      .toStdString();
}

void SettingsStore::SetPort(const std::string& portName) {
  QSettings settings(QString::fromLatin1(kOrganisation), application_);
  settings.setValue(QString::fromLatin1(kPortKey), QString::fromStdString(portName));
  // Writes the value out before the call returns.
  settings.sync();
}

}  // namespace ta
