// The firmware image that taupdate carries and sends whole: constant bytes,
// made into the program at build time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "firmware/image_layout.h"

namespace ta {

// The two numbers the transfer relies on. The transfer and taupdate send the
// image as it is; tactl reads its fields, checking an image before it sends
// it (cli/firmware_checks.h).
inline constexpr std::size_t kFirmwareImageLength = firmware::kImageLength;
inline constexpr std::size_t kFirmwareHeaderSize = firmware::kHeaderSize;

extern const std::uint8_t kFirmwareImage[kFirmwareImageLength];

// True when the build generated a stand-in image for the simulator rather than
// embedding a real one; such an image must never reach a real adapter.
extern const bool kFirmwareIsTestImage;

inline std::span<const std::uint8_t, kFirmwareImageLength> FirmwareImage() {
  return std::span<const std::uint8_t, kFirmwareImageLength>(kFirmwareImage);
}

}  // namespace ta
