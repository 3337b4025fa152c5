/*
 * Lets the user pick the COM port, leaving both the marking and the storing of the choice to shell
 * functions.
 */
#include "config_app/port_select_dlg.h"

#include "config_app/config_templates.h"
#include "desktop/shell/port_choice.h"

namespace ta {

CPortSelectDlg::CPortSelectDlg(DialogHost& host) : DialogLogic(host, PortSelectTemplate()) {}

void CPortSelectDlg::OnInitDialog() {
  ShowPortOfName(*Window());
}

void CPortSelectDlg::OnOK() {
  TakeChosenPort(*Window());
  DialogLogic::OnOK();
}

}  // namespace ta
