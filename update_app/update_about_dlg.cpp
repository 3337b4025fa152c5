#include "update_app/update_about_dlg.h"

#include "update_app/update_templates.h"

namespace ta {

CUpdateAboutDlg::CUpdateAboutDlg(QWidget* parent) : TemplateDialog(UpdateAboutTemplate(), parent) {}

}  // namespace ta
