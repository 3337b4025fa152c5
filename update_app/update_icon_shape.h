// taupdate's icon as data, for its Qt drawing and for the Windows .ico alike:
// a green tile, and a white downward arrow (firmware going into the box) as a
// polygon in fractions of the icon's size.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

namespace ta {

inline constexpr std::uint32_t kUpdateIconTileRgb = 0x2e7d32;
inline constexpr std::array<std::pair<double, double>, 7> kUpdateIconArrow{{{0.40, 0.15},
                                                                            {0.60, 0.15},
                                                                            {0.60, 0.50},
                                                                            {0.78, 0.50},
                                                                            {0.50, 0.85},
                                                                            {0.22, 0.50},
                                                                            {0.40, 0.50}}};

}  // namespace ta
