#include "config_app/port_select_dlg.h"

#include "config_app/config_templates.h"
#include "config_app/port_globals.h"
#include "desktop/port_name.h"

namespace ta {

CPortSelectDlg::CPortSelectDlg(QWidget* parent) : TemplateDialog(PortSelectTemplate(), parent) {}

void CPortSelectDlg::InitDialog() {
  SetChecked(kIdPortFirst + PortChoiceForDigit(PortDigit(g_portName)), true);
}

void CPortSelectDlg::accept() {
  int chosen = -1;
  for (int choice = 0; choice < kPortChoices; ++choice) {
    if (IsChecked(kIdPortFirst + choice)) chosen = choice;
  }
  if (chosen >= 0) g_portName = WithPortDigit(g_portName, DigitForPortChoice(chosen));
  TemplateDialog::accept();
}

}  // namespace ta
