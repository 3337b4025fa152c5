/*
 * Checks the icons drawn from polygons, first as pixels and then as an .ico file. RenderIcon gives
 * a square of 32-bit pixels, top row first, with alpha in the highest byte; the drawing tests
 * sample it at points given as fractions of the side. The file test walks the directory and its
 * images, using RenderIcon's pixels as the reference for what IconFile stored.
 */
#include "desktop/win32/icon/icon_file.h"

#include <gtest/gtest.h>

#include "config_app/config_icon_shape.h"
#include "update_app/update_icon_shape.h"

namespace ta {
namespace {

const IconDrawing kDrawing{kUpdateIconTileRgb, {kUpdateIconArrow}};

// Little-endian, and without a bounds check, so the caller has to know that four bytes are there.
// The top byte is widened to unsigned before the shift, as 0x80 or more shifted by 24 would not
// fit an int.
std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}
std::uint16_t Read16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

TEST(RenderIcon, TileArrowAndTransparentCornersWhereTheDrawingPutsThem) {
  constexpr int kSize = 32;
  const auto pixels = RenderIcon(kDrawing, kSize);
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kSize * kSize));
  // Maps fractions from 0 up to but not including 1 to a pixel by cutting off: at size 32, (0.5,
  // 0.3) is column 16 of row 9, index 304.
  const auto at = [&](double x, double y) {
    return pixels[static_cast<std::size_t>(y * kSize) * kSize +
                  static_cast<std::size_t>(x * kSize)];
  };
  EXPECT_EQ(at(0, 0) >> 24, 0u) << "a rounded corner is transparent";
  EXPECT_EQ(at(0.5, 0.3), 0xFFFFFFFFu) << "the arrow's shaft";
  EXPECT_EQ(at(0.1, 0.5), 0xFF000000u | kUpdateIconTileRgb) << "the tile beside it";
  EXPECT_EQ(at(0.5, 0.95), 0xFF000000u | kUpdateIconTileRgb) << "below the arrow's point";
}

// Several polygons: white where an odd number hold the point, so the A's
// counter stays the tile's colour inside the white A.
TEST(RenderIcon, PolygonsInsideOthersAreHoles) {
  constexpr int kSize = 64;
  const IconDrawing letters{kConfigIconTileRgb,
                            {kConfigIconLetterT, kConfigIconLetterA, kConfigIconCounterA}};
  const auto pixels = RenderIcon(letters, kSize);
  const auto at = [&](double x, double y) {
    return pixels[static_cast<std::size_t>(y * kSize) * kSize +
                  static_cast<std::size_t>(x * kSize)];
  };
  constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
  constexpr std::uint32_t kTile = 0xFF000000u | kConfigIconTileRgb;
  EXPECT_EQ(at(0.29, 0.55), kWhite) << "the T's stem";
  EXPECT_EQ(at(0.68, 0.33), kWhite) << "the A's top";
  EXPECT_EQ(at(0.57, 0.65), kWhite) << "the A's left leg";
  // This point lies inside both the A and its counter, two polygons, an even number.
  EXPECT_EQ(at(0.683, 0.49), kTile) << "the A's counter";
  EXPECT_EQ(at(0.69, 0.67), kTile) << "between the A's legs";
  EXPECT_EQ(at(0.49, 0.60), kTile) << "between the letters";
}

TEST(IconFile, DirectoryPointsAtOneBottomUpImageWithItsMaskPerSize) {
  const int sizes[] = {16, 48, 256};
  const auto file = IconFile(kDrawing, sizes);
  ASSERT_GE(file.size(), 6u + 3 * 16);
  EXPECT_EQ(Read16(file, 0), 0);
  EXPECT_EQ(Read16(file, 2), 1) << "an icon, not a cursor";
  ASSERT_EQ(Read16(file, 4), 3);
  // Images must follow the 54 bytes of header and directory without gaps, in the order of the
  // sizes.
  std::size_t expectedOffset = 6 + 3 * 16;
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t entry = 6 + 16 * i;
    const int size = sizes[i];
    SCOPED_TRACE(size);
    EXPECT_EQ(file[entry], size == 256 ? 0 : size) << "width; 0 stands for 256";
    EXPECT_EQ(file[entry + 1], size == 256 ? 0 : size);
    EXPECT_EQ(Read16(file, entry + 6), 32) << "bits per pixel";
    const std::uint32_t length = Read32(file, entry + 8);
    const std::uint32_t offset = Read32(file, entry + 12);
    EXPECT_EQ(offset, expectedOffset);
    // The mask has one bit per pixel, with rows padded to 32 bits: 4 bytes for size 16, 8 for 48.
    // For size 16 the length is 40 + 1024 + 64 = 1128.
    const std::size_t maskRow = ((size + 31) / 32) * 4;
    EXPECT_EQ(length, 40 + size * size * 4 + maskRow * size);
    ASSERT_LE(offset + length, file.size());
    EXPECT_EQ(Read32(file, offset), 40u) << "BITMAPINFOHEADER";
    EXPECT_EQ(Read32(file, offset + 8), static_cast<std::uint32_t>(2 * size)) << "image and mask";
    // The first row stored is the bottom one. Left of the shaft, a row of the
    // arrow's head below the middle is white where the row as far above the
    // middle is the tile's: a file stored top down swaps the two.
    const auto pixels = RenderIcon(kDrawing, size);
    const auto side = static_cast<std::size_t>(size);
    const std::size_t column = side * 3 / 10;
    // At size 16 this gives row 8, mirror row 7 and column 4.
    const std::size_t headRow = side * 55 / 100;
    const std::size_t mirrorRow = side - 1 - headRow;
    ASSERT_NE(pixels[headRow * side + column], pixels[mirrorRow * side + column]);
    const auto storedFromBottom = [&](std::size_t row) {
      // Skips the 40-byte header, then counts rows from the bottom: at size 16, row 8 is the
      // eighth stored, so its pixel lies 504 bytes into the image.
      return Read32(file, offset + 40 + 4 * ((side - 1 - row) * side + column));
    };
    EXPECT_EQ(storedFromBottom(headRow), pixels[headRow * side + column]);
    EXPECT_EQ(storedFromBottom(mirrorRow), pixels[mirrorRow * side + column]);
    expectedOffset += length;
  }
  EXPECT_EQ(expectedOffset, file.size());
}

}  // namespace
}  // namespace ta
