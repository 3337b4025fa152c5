#include "firmware/firmware_transfer.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "serial/channel.h"
#include "serial/text.h"

namespace ta {

namespace {

constexpr char kDownloadCommand[] = "AT>D\r";

void SendWord(std::uint16_t word) {
  const std::array<std::uint8_t, 2> lowFirst = {static_cast<std::uint8_t>(word & 0xFF),
                                                static_cast<std::uint8_t>(word >> 8)};
  PortWriteBytes(lowFirst.data(), lowFirst.size());
}

}  // namespace

bool EnterDownloadMode() {
  PortWrite(kDownloadCommand);
  return Contains(WaitLine(FirmwareTransfer::kConnectLimitSeconds), "CONNECT");
}

std::uint16_t FirmwareSum(std::span<const std::uint8_t> image) {
  if (image.size() <= kFirmwareHeaderSize) return 0;
  const auto body = image.subspan(kFirmwareHeaderSize);
  return static_cast<std::uint16_t>(std::accumulate(body.begin(), body.end(), 0u));
}

FirmwareTransfer::Step FirmwareTransfer::Tick() {
  if (inTick_) return Step::kNothing;
  inTick_ = true;
  Step step = Step::kNothing;
  switch (state_) {
    case State::kStart:
      step = Start();
      break;
    case State::kSending:
      step = SendChunk();
      break;
    case State::kClosing:
      step = Close();
      break;
    case State::kFinished:
      step = Step::kEnd;
      break;
  }
  inTick_ = false;
  return step;
}

FirmwareTransfer::Step FirmwareTransfer::Start() {
  if (!EnterDownloadMode()) {
    state_ = State::kFinished;
    return Step::kNotUpdatable;
  }
  sent_ = 0;
  SendWord(static_cast<std::uint16_t>(image_.size()));
  state_ = State::kSending;
  return Step::kStarted;
}

FirmwareTransfer::Step FirmwareTransfer::SendChunk() {
  if (!PortOutputEmpty()) {
    // Each write already waited out its write time-out, so a queue that stays
    // full this long will not empty: end with the failure message, not never.
    if (++stalledTicks_ < kStalledTickLimit) return Step::kNothing;
    state_ = State::kFinished;
    return Step::kRejected;
  }
  stalledTicks_ = 0;
  const std::size_t count = std::min(kChunkSize, image_.size() - sent_);
  PortWriteBytes(image_.data() + sent_, count);
  if (LastWriteEnd() != WriteEnd::kDrained) {
    // The adapter stopped taking bytes for the chunk's whole write time-out (a
    // pseudo-terminal never shows a full queue), or it is gone: nothing more
    // can arrive whole, so end now rather than send the rest into the void.
    state_ = State::kFinished;
    return Step::kRejected;
  }
  sent_ += count;
  if (sent_ == image_.size()) state_ = State::kClosing;
  return Step::kChunkSent;
}

FirmwareTransfer::Step FirmwareTransfer::Close() {
  SendWord(FirmwareSum(image_));
  const std::string verdict = WaitLine(kVerdictLimitSeconds);
  state_ = State::kFinished;
  return Contains(verdict, "OK") ? Step::kAccepted : Step::kRejected;
}

}  // namespace ta
