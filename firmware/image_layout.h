// The firmware image's length and layout, in one place for the generator of
// the test image, the CMake check of a given image and the programs.
// check_firmware_image.cmake reads kImageLength from this file: keep the form
// "kImageLength = <digits>".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ta::firmware {

inline constexpr std::size_t kImageLength = 29392;
inline constexpr std::size_t kHeaderSize = 256;  // sent, but not summed
inline constexpr std::size_t kTrailerSize = 32;

// Header.
inline constexpr std::size_t kStartCodeOffset = 0;  // 16 bytes for the adapter's processor
inline constexpr std::size_t kStartCodeSize = 16;
inline constexpr std::size_t kCheckWordOffset = 16;  // "FlashCheck", then zero bytes
inline constexpr std::size_t kVersionOffset = 32;    // "1.10", then zero bytes
inline constexpr std::size_t kVersionSize = 16;
inline constexpr std::size_t kFillOffset = 48;  // twenty bytes of 0xFF
inline constexpr std::size_t kFillSize = 20;
inline constexpr std::uint8_t kFillByte = 0xFF;

inline constexpr std::string_view kCheckWord = "FlashCheck";

// Trailer, the last 32 bytes: the check word, then 0x00 to 0x06, then fifteen 0x16.
inline constexpr std::size_t kTrailerOffset = kImageLength - kTrailerSize;
inline constexpr std::array<std::uint8_t, 7> kTrailerCount = {0, 1, 2, 3, 4, 5, 6};
inline constexpr std::size_t kTrailerPadOffset = kCheckWord.size() + kTrailerCount.size();
inline constexpr std::uint8_t kTrailerPadByte = 0x16;
static_assert(kTrailerPadOffset + 15 == kTrailerSize);

// The first bytes of the body of the generated stand-in image: such an image
// must never reach a real adapter.
inline constexpr std::string_view kTestImageNotice =
    "TEST IMAGE FOR THE TASIM SIMULATOR - NOT FIRMWARE FOR A REAL ADAPTER";

}  // namespace ta::firmware
