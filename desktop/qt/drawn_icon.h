// Window icons drawn at run time: a rounded tile in one colour with a white
// symbol on it, at the sizes the desktop asks for.
#pragma once

#include <QColor>
#include <QIcon>
#include <functional>

class QPainter;

namespace ta {

// `drawSymbol` paints the symbol on a tile of `size` pixels, with the pen and brush set to white.
QIcon DrawnIcon(const QColor& tile, const std::function<void(QPainter&, int size)>& drawSymbol);

}  // namespace ta
