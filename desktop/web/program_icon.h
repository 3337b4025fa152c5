// A program's icon as an SVG image, drawn from the same data as its Windows
// icon (config_icon_shape.h, update_icon_shape.h): a coloured tile and white
// polygons in fractions of the icon's size.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace ta {

using IconPolygon = std::span<const std::pair<double, double>>;

// Polygons that lie inside one another make holes (the counter of an A).
std::string ProgramIconSvg(std::uint32_t tileRgb, const std::vector<IconPolygon>& polygons);

}  // namespace ta
