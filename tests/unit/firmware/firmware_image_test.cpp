// The embedded firmware image: its size and, for the generated test image, its layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "firmware/firmware_image.h"

namespace ta {
namespace {

// The count is explicit because the fields hold zero bytes, at which a plain C string would end.
// Nothing checks the range, so offset plus count must stay within the image.
std::string TextAt(std::size_t offset, std::size_t count) {
  return std::string(reinterpret_cast<const char*>(kFirmwareImage) + offset, count);
}

// The range leaves out last: 48 to 68 covers 20 bytes.
bool AllEqual(std::size_t first, std::size_t last, std::uint8_t value) {
  return std::all_of(kFirmwareImage + first, kFirmwareImage + last,
                     [value](std::uint8_t b) { return b == value; });
}

TEST(FirmwareImage, TestImageHasTheLoaderLayout) {
  if (!kFirmwareIsTestImage) GTEST_SKIP() << "built with a supplied image";
  ASSERT_EQ(FirmwareImage().size(), 29392u);
  EXPECT_EQ(TextAt(16, 16), std::string("FlashCheck\0\0\0\0\0\0", 16));
  EXPECT_EQ(TextAt(32, 16), std::string("1.10\0\0\0\0\0\0\0\0\0\0\0\0", 16));
  EXPECT_TRUE(AllEqual(48, 68, 0xFF));
  EXPECT_TRUE(AllEqual(68, 256, 0x00));

  // In the 29392-byte image the trailer starts at 29360. Ten letters and the bytes 0 to 6 make 17,
  // and 0x16 fills the other 15.
  const std::size_t trailer = kFirmwareImageLength - 32;
  EXPECT_EQ(TextAt(trailer, 17), std::string("FlashCheck\0\1\2\3\4\5\6", 17));
  EXPECT_TRUE(AllEqual(trailer + 17, kFirmwareImageLength, 0x16));
  EXPECT_TRUE(TextAt(256, 80).find("NOT FIRMWARE FOR A REAL ADAPTER") != std::string::npos);
}

TEST(FirmwareImage, TestImageBodyIsNotBlank) {
  if (!kFirmwareIsTestImage) GTEST_SKIP() << "built with a supplied image";
  // A blank body would hide a sum that skips or doubles bytes.
  const auto distinct = std::count_if(kFirmwareImage + 256, kFirmwareImage + kFirmwareImageLength,
                                      [](std::uint8_t b) { return b >= 0x80; });
  // Of the 29136 bytes after the first 256, more than 10000 must have the top bit set.
  EXPECT_GT(distinct, 10000);
}

}  // namespace
}  // namespace ta
