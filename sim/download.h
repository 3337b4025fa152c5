// The adapter's side of a firmware download: the length word, the image and
// the 16-bit sum, each word low byte first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ta::sim {

// The header is sent but not summed.
inline constexpr std::size_t kImageHeaderSize = 256;
inline constexpr std::size_t kImageVersionOffset = 32;
inline constexpr std::size_t kImageVersionSize = 16;

// Sum of the bytes from offset 256 on, modulo 65536.
std::uint16_t ImageBodySum(std::string_view image);
// The NUL-ended text at offset 32; "" when it is missing or not printable ASCII.
std::string ImageVersion(std::string_view image);

class DownloadReceiver {
 public:
  enum class Verdict { kAccepted, kRejected };

  // Takes one byte of the frame; gives the verdict once the sum has arrived.
  std::optional<Verdict> Take(unsigned char byte);
  const std::string& Image() const { return image_; }

 private:
  enum class Stage { kLength, kImage, kSum };
  Stage stage_ = Stage::kLength;
  std::string word_;  // the bytes of the length or the sum so far
  std::size_t length_ = 0;
  std::string image_;
};

}  // namespace ta::sim
