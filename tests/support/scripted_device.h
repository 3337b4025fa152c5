// A SerialDevice for tests: replies come from a responder or a schedule, time
// comes from a ManualClock, and every byte written is recorded with its time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "serial/clock.h"
#include "serial/scheduled_input.h"
#include "serial/serial_device.h"

namespace ta::test {

class ScriptedDevice final : public SerialDevice {
 public:
  struct WriteRecord {
    std::string bytes;
    std::int64_t atMs;
  };
  // Given each complete command line (up to and including its CR), returns the reply.
  using Responder = std::function<std::string(const std::string& line)>;

  explicit ScriptedDevice(std::shared_ptr<ManualClock> clock)
      : clock_(std::move(clock)), input_(clock_) {}

  // --- Script ---
  void SetResponder(Responder responder) { responder_ = std::move(responder); }
  // Bytes that become readable at `atMs` (default: now).
  void QueueInput(std::string bytes, std::int64_t atMs = -1);
  // Bytes that arrive one read at a time, `gapMs` apart, starting now.
  void QueueInputPieces(const std::vector<std::string>& pieces, std::int64_t gapMs);
  // Paths that open; empty means every path opens.
  void SetOpenablePaths(std::set<std::string> paths) { openablePaths_ = std::move(paths); }
  // Speeds the driver accepts; empty means every speed.
  void SetAcceptedSpeeds(std::set<std::int32_t> speeds) { acceptedSpeeds_ = std::move(speeds); }
  // The device vanishes (an unplugged adapter).
  void HangUp() { gone_ = true; }
  // Output that takes this long to drain after each write.
  void SetDrainTimeMs(std::int64_t ms) { drainMs_ = ms; }
  // The device takes only this many more bytes, then never has room again (a
  // peer that stops reading); its output queue still counts 0, as a pty's does.
  void SetWriteRoom(std::size_t bytes) { writeRoom_ = bytes; }

  // --- Observations ---
  const std::vector<WriteRecord>& Writes() const { return writes_; }
  std::string Written() const;
  void ClearWrites() { writes_.clear(); }
  const std::vector<std::string>& OpenedPaths() const { return openedPaths_; }
  const std::vector<std::int32_t>& ConfiguredSpeeds() const { return configuredSpeeds_; }
  std::int32_t Speed() const { return speed_; }
  int CloseCount() const { return closeCount_; }
  std::size_t PendingInput() const;

  // --- SerialDevice ---
  bool Open(const std::string& path) override;
  bool Configure(std::int32_t bitsPerSecond) override;
  void Close() override;
  bool IsOpen() const override { return open_; }
  long Write(const char* data, std::size_t size) override;
  WaitResult WaitWritable(std::chrono::milliseconds timeout) override;
  WaitResult WaitDrained(std::chrono::milliseconds timeout) override;
  long OutputQueued() override;
  long InputQueued() override;
  long Read(char* buffer, std::size_t size) override;
  WaitResult WaitReadable(std::chrono::milliseconds timeout) override;
  PortError LastError() const override { return lastError_; }

 private:
  std::shared_ptr<ManualClock> clock_;
  Responder responder_;
  ScheduledInput input_;
  std::string partialLine_;
  std::set<std::string> openablePaths_;
  std::set<std::int32_t> acceptedSpeeds_;
  std::vector<WriteRecord> writes_;
  std::vector<std::string> openedPaths_;
  std::vector<std::int32_t> configuredSpeeds_;
  std::int32_t speed_ = 0;
  std::int64_t drainMs_ = 0;
  std::size_t writeRoom_ = SIZE_MAX;
  std::int64_t drainedAtMs_ = 0;
  int closeCount_ = 0;
  bool open_ = false;
  bool gone_ = false;
  PortError lastError_;
};

}  // namespace ta::test
