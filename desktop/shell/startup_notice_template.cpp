/*
 * Supplies the notice's text and its layout separately: the text control starts empty and is
 * filled later through kNoticeTextId.
 */
#include "desktop/shell/startup_notice_template.h"

#include "desktop/host/dialog_host.h"

namespace ta {

std::string StartupNoticeText(const DialogHost& host) {
  return host.Translate("CStartupNoticeDlg", "プログラムを起動中です...");
}

DialogTemplate StartupNoticeTemplate(int resourceId, std::string_view caption, int width,
                                     int textWidth) {
  // A textWidth of width - 6 balances the left margin of 3, as with width 120 and textWidth 114.
  return DialogTemplate{resourceId,
                        caption,
                        width,
                        29,
                        kNoCloseBox | kCentred,
                        {StaticText("", {3, 11, textWidth, 8}, kAlignCenter, kNoticeTextId)}};
}

}  // namespace ta
