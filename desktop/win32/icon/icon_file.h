// A Windows icon file (.ico) of a drawn icon: a tile with rounded corners
// (radius a sixth of the size, as desktop/qt/drawn_icon draws it) and a white
// symbol of polygons on it, antialiased, as 32-bit images with alpha at each size.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace ta {

using IconPolygon = std::span<const std::pair<double, double>>;

struct IconDrawing {
  std::uint32_t tileRgb = 0;
  // Polygons, each its corners in fractions of the icon's size, in order. A
  // point is white when an odd number of them hold it, so a polygon inside
  // another is a hole (the counter of an "A").
  std::vector<IconPolygon> symbol;
};

// Pixels of one size, top row first, each 0xAARRGGBB.
std::vector<std::uint32_t> RenderIcon(const IconDrawing& drawing, int size);

// The .ico file with one image per size (1 to 256 pixels).
std::vector<std::uint8_t> IconFile(const IconDrawing& drawing, std::span<const int> sizes);

}  // namespace ta
