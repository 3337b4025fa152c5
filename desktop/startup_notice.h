// CStartupNoticeDlg: the small modeless window with one centred text (id 1001)
// shown while a long adapter operation runs. Visible from its creation on;
// a title bar without close box. Whoever creates it sets its text and destroys
// it when the work is done.
#pragma once

#include <QString>
#include <string_view>

#include "desktop/template_dialog.h"

namespace ta {

inline constexpr int kNoticeTextId = 1001;

// "プログラムを起動中です...", shown while the programs look for the adapter.
QString StartupNoticeText();

// The notice template: `width`×29 dialog units, the text at 3,11, `textWidth`×8.
DialogTemplate StartupNoticeTemplate(int resourceId, std::string_view caption, int width,
                                     int textWidth);

class CStartupNoticeDlg : public TemplateDialog {
 public:
  explicit CStartupNoticeDlg(const DialogTemplate& dialogTemplate, QWidget* parent = nullptr);

  // Sets the text and gets it on the screen before the caller blocks.
  void SetText(const QString& text);
};

}  // namespace ta
