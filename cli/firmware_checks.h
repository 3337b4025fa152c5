// Checks of a firmware image before any port is opened, by the image layout:
// length, start code, check words and version text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ta::cli {

// Everything wrong with the image; empty when it fits the layout.
std::vector<std::string> ImageProblems(std::span<const std::uint8_t> image);

// The version text of the header ("1.10"), "" when it has none.
std::string ImageVersion(std::span<const std::uint8_t> image);

// True for the stand-in image the build generates for the simulator.
bool IsTestImage(std::span<const std::uint8_t> image);

}  // namespace ta::cli
