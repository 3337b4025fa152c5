#include "config_app/about_dlg.h"

#include <string>

#include "commands/commands.h"
#include "config_app/config_templates.h"

namespace ta {

CAboutDlg::CAboutDlg(QWidget* parent) : AdapterDialog(AboutTemplate(), parent) {}

void CAboutDlg::ReadAdapter() {
  std::string version;
  QueryFirmwareVersion(version);
  SetControlText(kIdFirmwareVersion, QString::fromStdString(version));
}

}  // namespace ta
