#include "desktop/desktop_setup.h"

#include <QApplication>
#include <QIcon>

#include "desktop/ui_font.h"
#include "desktop/ui_language.h"

namespace ta {

void SetUpDesktop(QApplication& application, const QIcon& windowIcon) {
  QApplication::setFont(UiFont());
  InstallUiTranslation(application, DesktopUiLanguage());
  QApplication::setWindowIcon(windowIcon);
}

}  // namespace ta
