/*
 * Sets application-wide defaults through QApplication, so the application object must already
 * exist when SetUpDesktop is called.
 */
#include "desktop/desktop_setup.h"

#include <QApplication>
#include <QIcon>

#include "desktop/message_box.h"
#include "desktop/ui_font.h"

namespace ta {

void SetUpDesktop(QApplication& application, const QIcon& windowIcon) {
  QApplication::setFont(UiFont());
  InstallJapaneseTranslation(application);
  QApplication::setWindowIcon(windowIcon);
}

}  // namespace ta
