// The 9-point Japanese face every dialog uses.
#pragma once

#include <QFont>

namespace ta {

// "ＭＳ Ｐゴシック" where the desktop has it, else IPAPGothic, else Noto Sans CJK JP.
QFont UiFont();

}  // namespace ta
