/*
 * Tries a new tab first and shows the translated warning only if the page reports a refusal.
 */
#include "desktop/web/help.h"

#include "desktop/host/help_failure.h"

namespace ta {

void OpenHelpGuide(Page& page, DialogHost& host, DialogWindow* parent, const std::string& guide) {
  if (page.OpenInNewTab(guide)) return;
  host.ShowMessage(parent, host.Translate(kHelpFailureContext, kHelpFailureText),
                   MessageIcon::kWarning, MessageButtons::kOk);
}

}  // namespace ta
