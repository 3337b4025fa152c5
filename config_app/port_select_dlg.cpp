#include "config_app/port_select_dlg.h"

#include "config_app/config_templates.h"
#include "desktop/shell/port_choice.h"

namespace ta {

CPortSelectDlg::CPortSelectDlg(QWidget* parent) : TemplateDialog(PortSelectTemplate(), parent) {}

void CPortSelectDlg::InitDialog() {
  ShowPortOfName(*this);
}

void CPortSelectDlg::accept() {
  TakeChosenPort(*this);
  TemplateDialog::accept();
}

}  // namespace ta
