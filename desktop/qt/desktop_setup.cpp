/*
 * Applies font, translation and icon application-wide; template dialogs translate their texts
 * while being constructed, so this comes first.
 */
#include "desktop/qt/desktop_setup.h"

#include <QApplication>
#include <QIcon>

#include "desktop/qt/ui_font.h"
#include "desktop/qt/ui_language.h"

namespace ta {

void SetUpDesktop(QApplication& application, const QIcon& windowIcon) {
  QApplication::setFont(UiFont());
  InstallUiTranslation(application, DesktopUiLanguage());
  QApplication::setWindowIcon(windowIcon);
}

}  // namespace ta
