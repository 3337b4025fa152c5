/*
 * Builds the icon as one string: a rounded tile, then a single path that holds all the polygons,
 * since the even-odd rule makes holes only within one path.
 */
#include "desktop/web/program_icon.h"

#include <cstdio>

namespace ta {

std::string ProgramIconSvg(std::uint32_t tileRgb, const std::vector<IconPolygon>& polygons) {
  char tile[8];
  std::snprintf(tile, sizeof tile, "#%06x", static_cast<unsigned>(tileRgb & 0xFFFFFF));
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">"
      "<rect width=\"100\" height=\"100\" rx=\"12\" fill=\"";
  svg += tile;
  svg += "\"/><path fill=\"#fff\" fill-rule=\"evenodd\" d=\"";
  for (const IconPolygon& polygon : polygons) {
    char command = 'M';
    for (const auto& [x, y] : polygon) {
      char point[40];
      // Fractions become view box units: a later point (0.5, 0.25) gives "L50.00 25.00".
      std::snprintf(point, sizeof point, "%c%.2f %.2f", command, x * 100, y * 100);
      svg += point;
      command = 'L';
    }
    if (!polygon.empty()) svg += 'Z';
  }
  svg += "\"/></svg>";
  return svg;
}

}  // namespace ta
