// taconfig's Windows icon as data: the blue tile of its window icon and the
// letters "TA" as block-letter polygons in fractions of the icon's size (the
// Qt drawing sets them in the desktop's bold font instead).
#pragma once

#include <array>
#include <cstdint>
#include <utility>

namespace ta {

inline constexpr std::uint32_t kConfigIconTileRgb = 0x1f4e8c;
inline constexpr std::array<std::pair<double, double>, 8> kConfigIconLetterT{{{0.12, 0.30},
                                                                              {0.47, 0.30},
                                                                              {0.47, 0.40},
                                                                              {0.345, 0.40},
                                                                              {0.345, 0.70},
                                                                              {0.245, 0.70},
                                                                              {0.245, 0.40},
                                                                              {0.12, 0.40}}};
// The A's outline, its legs' inner edges parallel to the outer ones.
inline constexpr std::array<std::pair<double, double>, 8> kConfigIconLetterA{{{0.50, 0.70},
                                                                              {0.62, 0.30},
                                                                              {0.74, 0.30},
                                                                              {0.88, 0.70},
                                                                              {0.78, 0.70},
                                                                              {0.7485, 0.61},
                                                                              {0.627, 0.61},
                                                                              {0.60, 0.70}}};
// The A's counter, a hole above its bar.
inline constexpr std::array<std::pair<double, double>, 3> kConfigIconCounterA{
    {{0.654, 0.52}, {0.717, 0.52}, {0.683, 0.423}}};

}  // namespace ta
