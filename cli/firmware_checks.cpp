/*
 * Reports how a firmware image departs from the layout. ImageProblems gathers one message for each
 * failed check, but returns at once on a wrong length, because its later slices rely on the exact
 * size. ImageVersion and IsTestImage test the length themselves, so they accept an image of any
 * size. The small helpers read the bytes in place and check no bounds.
 */
#include "cli/firmware_checks.h"

#include <algorithm>
#include <string_view>

#include "cli/translation.h"
#include "firmware/image_layout.h"

namespace ta::cli {

namespace {

using namespace ta::firmware;

std::string_view TextAt(std::span<const std::uint8_t> image, std::size_t offset, std::size_t size) {
  return {reinterpret_cast<const char*>(image.data()) + offset, size};
}

bool AllBytes(std::span<const std::uint8_t> bytes, std::uint8_t value) {
  return std::all_of(bytes.begin(), bytes.end(), [value](std::uint8_t b) { return b == value; });
}

// The check word stands at `offset`.
bool CheckWordAt(std::span<const std::uint8_t> image, std::size_t offset) {
  return TextAt(image, offset, kCheckWord.size()) == kCheckWord;
}

}  // namespace

std::string ImageVersion(std::span<const std::uint8_t> image) {
  if (image.size() < kVersionOffset + kVersionSize) return {};
  const std::string_view field = TextAt(image, kVersionOffset, kVersionSize);
  // When the field holds no NUL, find gives npos and substr keeps it whole, so a version may fill
  // all kVersionSize bytes.
  return std::string(field.substr(0, field.find('\0')));
}

std::vector<std::string> ImageProblems(std::span<const std::uint8_t> image) {
  if (image.size() != kImageLength) {
    return {Tr("holds %1 bytes; a firmware image is exactly %2", image.size(), kImageLength)};
  }
  std::vector<std::string> problems;
  const auto startCode = image.subspan(kStartCodeOffset, kStartCodeSize);
  // Only a block of one repeated value counts as missing: sixteen 0xFF bytes fail, fifteen and a
  // 0x00 pass.
  if (AllBytes(startCode, 0x00) || AllBytes(startCode, 0xFF)) {
    problems.push_back(_("no start code in bytes 0 to 15"));
  }
  // The bytes between the check word and the version field must be zero too, and share its
  // message.
  if (!CheckWordAt(image, kCheckWordOffset) ||
      !AllBytes(image.subspan(kCheckWordOffset + kCheckWord.size(),
                              kVersionOffset - kCheckWordOffset - kCheckWord.size()),
                0x00)) {
    problems.push_back(_("no check word \"FlashCheck\" at byte 16"));
  }
  const std::string version = ImageVersion(image);
  const std::string_view field = TextAt(image, kVersionOffset, kVersionSize);
  const bool printable =
      std::all_of(version.begin(), version.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
  // The search starts behind the version text: "1.10" followed by NULs gives npos and passes,
  // while "1.10", a NUL and an "x" finds the "x" and fails.
  const bool zeroPadded = field.find_first_not_of('\0', version.size()) == std::string_view::npos;
  if (version.empty() || !printable || !zeroPadded) {
    problems.push_back(_("no version text at byte 32"));
  }
  if (!AllBytes(image.subspan(kFillOffset, kFillSize), kFillByte)) {
    problems.push_back(_("bytes 48 to 67 are not all 0xFF"));
  }
  // Check word, count and padding must follow one another here. The last subspan has no length, so
  // the padding is checked to the end of the image.
  const bool trailerFits =
      CheckWordAt(image, kTrailerOffset) &&
      std::equal(kTrailerCount.begin(), kTrailerCount.end(),
                 image.begin() + static_cast<std::ptrdiff_t>(kTrailerOffset + kCheckWord.size())) &&
      AllBytes(image.subspan(kTrailerOffset + kTrailerPadOffset), kTrailerPadByte);
  if (!trailerFits) problems.push_back(_("the last 32 bytes are not the closing check word"));
  return problems;
}

bool IsTestImage(std::span<const std::uint8_t> image) {
  // The size test comes first because TextAt would otherwise read past a short image.
  return image.size() >= kHeaderSize + kTestImageNotice.size() &&
         TextAt(image, kHeaderSize, kTestImageNotice.size()) == kTestImageNotice;
}

}  // namespace ta::cli
