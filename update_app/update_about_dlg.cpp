/*
 * Hands the about template to DialogLogic and overrides none of its behaviour.
 */
#include "update_app/update_about_dlg.h"

#include "update_app/update_templates.h"

namespace ta {

CUpdateAboutDlg::CUpdateAboutDlg(DialogHost& host) : DialogLogic(host, UpdateAboutTemplate()) {}

}  // namespace ta
