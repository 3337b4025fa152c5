// CStartupNoticeDlg: the notice window on Qt, a modeless window of one text
// shown while the link keeps the program busy (at start-up, while
// connecting, while the phone book is written). Visible from its creation on;
// whoever creates it sets its text and destroys it when the work is done.
#pragma once

#include <QString>
#include <string_view>

#include "desktop/host/dialog_host.h"
#include "desktop/qt/dialog_window.h"

namespace ta {

class CStartupNoticeDlg : public TemplateDialog, public NoticeWindow {
 public:
  // `textId`: the template's one text, which SetText sets.
  CStartupNoticeDlg(const DialogTemplate& dialogTemplate, int textId, QWidget* parent = nullptr);

  // Sets the text and gets it on the screen before the caller blocks.
  void SetText(const QString& text);
  void SetText(std::string_view text) override;

 private:
  int textId_;
};

}  // namespace ta
