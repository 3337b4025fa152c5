/*
 * Builds a nine-point font whose families are tried in order, covering systems without the first.
 */
#include "desktop/ui_font.h"

#include <QStringList>

namespace ta {

QFont UiFont() {
  QFont font;
  font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("Noto Sans CJK JP"),
                    QStringLiteral("Noto Sans JP")});
  font.setPointSize(9);
  return font;
}

}  // namespace ta
