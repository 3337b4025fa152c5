/*
 * The base class's OnInitDialog calls ReadAdapter, which queries the firmware version and puts it
 * into the box.
 */
#include "config_app/about_dlg.h"

#include <string>

#include "commands/commands.h"
#include "config_app/config_templates.h"

namespace ta {

CAboutDlg::CAboutDlg(DialogHost& host) : AdapterDialog(host, AboutTemplate()) {}

void CAboutDlg::ReadAdapter() {
  std::string version;
  QueryFirmwareVersion(version);
  Window()->SetItemText(kIdFirmwareVersion, version);
}

}  // namespace ta
