#include "desktop/desktop_setup.h"

#include <QApplication>

#include "desktop/link_idle.h"
#include "desktop/message_box.h"
#include "desktop/port_resolver.h"
#include "desktop/ui_font.h"

namespace ta {

void SetUpDesktop(QApplication& application) {
  QApplication::setFont(UiFont());
  InstallJapaneseTranslation(application);
  InstallPortResolver();
  InstallLinkIdleHook();
}

}  // namespace ta
