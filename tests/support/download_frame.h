// The firmware download as the fault tests send it: the frame of a test
// image, and its chunks written the way taupdate writes them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "serial/channel.h"

namespace ta::test {

// The download frame of an image of `size` bytes: the length word, an image
// of 256 zero bytes followed by 1s, and its 16-bit sum, both low byte first.
inline std::string DownloadFrame(std::size_t size) {
  std::string image(size, '\x01');
  std::fill_n(image.begin(), std::min<std::size_t>(256, size), '\0');
  const auto sum = static_cast<std::uint16_t>(size > 256 ? size - 256 : 0);
  std::string frame{static_cast<char>(size & 0xFF), static_cast<char>((size >> 8) & 0xFF)};
  frame += image;
  frame += {static_cast<char>(sum & 0xFF), static_cast<char>(sum >> 8)};
  return frame;
}

// Sends a frame as taupdate does: chunks of at most 100 bytes, each once the
// output queue is empty.
inline void SendInChunks(const std::string& frame) {
  for (std::size_t at = 0; at < frame.size(); at += 100) {
    while (!PortOutputEmpty()) {
    }
    const std::size_t n = std::min<std::size_t>(100, frame.size() - at);
    PortWriteBytes(reinterpret_cast<const std::uint8_t*>(frame.data() + at), n);
  }
}

}  // namespace ta::test
