// The firmware download, one step per timer tick: download command, length
// word, the image in chunks of at most 100 bytes, the 16-bit sum, the verdict.
// No widgets here, so that the steps can be driven and checked without a window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "firmware/firmware_image.h"

namespace ta {

// Sends the download command; true when the first line of the answer holds "CONNECT".
bool EnterDownloadMode();

// The sum sent after the image: the body's bytes (the header is sent but not
// summed), modulo 65536.
std::uint16_t FirmwareSum(std::span<const std::uint8_t> image);

class FirmwareTransfer {
 public:
  // The values are those the window has always stored.
  enum class State : int { kStart = 0, kSending = 1, kClosing = 2, kFinished = -1 };

  // What a tick did, so that the window can move its bar and show its messages.
  enum class Step {
    kNothing,       // waited for the output queue, or a step was still running
    kStarted,       // download mode entered, length sent: the bar's range is now known
    kChunkSent,     // one chunk out, Progress() moved
    kNotUpdatable,  // no "CONNECT": nothing more is sent
    kAccepted,      // the verdict line holds "OK"
    kRejected,  // any other verdict, or none, or an adapter that stopped taking bytes or went away
    kEnd,       // finished: the window is to close
  };

  static constexpr std::size_t kChunkSize = 100;
  static constexpr std::uint32_t kConnectLimitSeconds = 3;
  static constexpr std::uint32_t kVerdictLimitSeconds = 10;
  // Ticks in a row that may find the output queue still full before the
  // adapter counts as stuck (flow control held for good): ten seconds. A chunk
  // whose own write time-out passes unfinished counts as stuck at once.
  static constexpr int kStalledTickLimit = 100;

  explicit FirmwareTransfer(std::span<const std::uint8_t> image = FirmwareImage())
      : image_(image) {}

  // One timer tick. A tick that arrives while another is still waiting on the
  // link (the link's idle hook may deliver timer events) does nothing.
  Step Tick();

  State state() const { return state_; }
  // Image bytes sent so far, 0 to Total().
  std::size_t Progress() const { return sent_; }
  std::size_t Total() const { return image_.size(); }

 private:
  Step Start();
  Step SendChunk();
  Step Close();

  std::span<const std::uint8_t> image_;
  State state_ = State::kStart;
  std::size_t sent_ = 0;
  int stalledTicks_ = 0;
  bool inTick_ = false;
};

}  // namespace ta
