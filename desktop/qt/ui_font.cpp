#include "desktop/qt/ui_font.h"

#include <QStringList>

namespace ta {

QFont UiFont() {
  QFont font;
  // IPAPGothic is a proportional gothic of the classic kind the layouts were
  // drawn for: its lines are no taller than its characters, unlike Noto's.
  font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
                    QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP")});
  font.setPointSize(9);
  return font;
}

}  // namespace ta
