/*
 * Builds the startup notice's text and template and keeps its Qt window current while the caller
 * blocks.
 */
#include "desktop/startup_notice.h"

#include <QCoreApplication>

namespace ta {

QString StartupNoticeText() {
  // The context string is part of the lookup key; when no translation matches, Qt returns the
  // Japanese source text.
  return QCoreApplication::translate("CStartupNoticeDlg", "プログラムを起動中です...");
}

DialogTemplate StartupNoticeTemplate(int resourceId, std::string_view caption, int width,
                                     int textWidth) {
  return DialogTemplate{resourceId,
                        caption,
                        width,
                        29,
                        kNoCloseBox | kCentred,
                        {StaticText("", {3, 11, textWidth, 8}, kAlignCenter, kNoticeTextId)}};
}

CStartupNoticeDlg::CStartupNoticeDlg(const DialogTemplate& dialogTemplate, QWidget* parent)
    : TemplateDialog(dialogTemplate, parent) {
  // Set before show(), because Qt applies a change of modality only to a hidden window.
  setModal(false);
  show();
}

void CStartupNoticeDlg::SetText(const QString& text) {
  SetControlText(kNoticeTextId, text);
  // The caller is about to block on the link: paint now, and leave user input queued.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // Paints at once, where update() would only queue a paint event.
  repaint();
}

}  // namespace ta
