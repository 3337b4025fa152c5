// CStartupNoticeDlg: the notice window (desktop/shell/startup_notice_template.h)
// on Qt. Visible from its creation on; whoever creates it sets its text and
// destroys it when the work is done.
#pragma once

#include <QString>
#include <string_view>

#include "desktop/host/dialog_host.h"
#include "desktop/shell/startup_notice_template.h"
#include "desktop/template_dialog.h"

namespace ta {

class CStartupNoticeDlg : public TemplateDialog, public NoticeWindow {
 public:
  explicit CStartupNoticeDlg(const DialogTemplate& dialogTemplate, QWidget* parent = nullptr,
                             int textId = kNoticeTextId);

  // Sets the text and gets it on the screen before the caller blocks.
  void SetText(const QString& text);
  void SetText(std::string_view text) override;

 private:
  int textId_;
};

}  // namespace ta
