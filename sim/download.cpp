/*
 * Receives a firmware frame byte by byte, through the length, the image and the sum, and checks
 * the sum against the image.
 */
#include "sim/download.h"

namespace ta::sim {

namespace {
std::size_t WordValue(const std::string& word) {
  // Low byte first: 0x34, 0x12 gives 0x1234. The casts keep bytes from 0x80 up from turning
  // negative.
  return static_cast<unsigned char>(word[0]) | (static_cast<unsigned char>(word[1]) << 8);
}
}  // namespace

std::uint16_t ImageBodySum(std::string_view image) {
  std::uint16_t sum = 0;
  // An image of 256 bytes or fewer has no body, so its sum is 0.
  for (std::size_t i = kImageHeaderSize; i < image.size(); ++i) {
    sum = static_cast<std::uint16_t>(sum + static_cast<unsigned char>(image[i]));
  }
  return sum;
}

std::string ImageVersion(std::string_view image) {
  if (image.size() <= kImageVersionOffset) return {};
  std::string_view field = image.substr(kImageVersionOffset, kImageVersionSize);
  field = field.substr(0, field.find('\0'));
  for (const char c : field) {
    // Bytes from 0x80 up fail one of the two tests whether char is signed or not.
    if (c < 0x20 || c > 0x7E) return {};
  }
  return std::string(field);
}

std::optional<DownloadReceiver::Verdict> DownloadReceiver::Take(unsigned char byte) {
  switch (stage_) {
    case Stage::kLength:
      word_ += static_cast<char>(byte);
      if (word_.size() == 2) {
        length_ = WordValue(word_);
        word_.clear();
        // An empty image must skip kImage, where the size is compared only after a byte has been
        // added and would never equal 0.
        stage_ = length_ == 0 ? Stage::kSum : Stage::kImage;
      }
      return std::nullopt;
    case Stage::kImage:
      image_ += static_cast<char>(byte);
      if (image_.size() == length_) stage_ = Stage::kSum;
      return std::nullopt;
    case Stage::kSum:
      word_ += static_cast<char>(byte);
      if (word_.size() < 2) return std::nullopt;
      return WordValue(word_) == ImageBodySum(image_) ? Verdict::kAccepted : Verdict::kRejected;
  }
  return std::nullopt;
}

}  // namespace ta::sim
