// The adapter in-process: a SerialDevice whose far end is an AtInterpreter,
// timed by a shared ManualClock, so tests of the link, the command set and the
// windows run against a faithful adapter without a pty and without sleeping.
//
//   auto clock = std::make_shared<ta::ManualClock>();
//   auto device = std::make_shared<ta::sim::SimulatedSerialDevice>(clock);
//   device->Model().dataPort.noTrafficMinutes = 7;     // preset a value
//   const ta::ScopedSerialBackend backend(device, clock);
//   ta::ConnectDevice("COM1");                          // 0
//   ... device->Lines() holds "ATE1Q0V1I4\r", "AT/S\r", ...
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "serial/clock.h"
#include "serial/scheduled_input.h"
#include "serial/serial_device.h"
#include "sim/adapter_model.h"
#include "sim/at_interpreter.h"
#include "sim/faults.h"

namespace ta::sim {

class SimulatedSerialDevice final : public SerialDevice {
 public:
  struct WriteRecord {
    std::string bytes;
    std::int64_t atMs;  // the clock's time of the write
  };

  explicit SimulatedSerialDevice(std::shared_ptr<ManualClock> clock,
                                 AdapterModel model = AdapterModel::FactoryDefaults());

  // --- Set-up ---
  // The adapter's values, to preset before a test or to check after it.
  AdapterModel& Model() { return interpreter_.Model(); }
  // The command processor itself (state file, image file, stored settings).
  AtInterpreter& Interpreter() { return interpreter_; }
  // The same misbehaviours as tasim's --fault; AddFault takes its names.
  void SetFaults(const Faults& faults);
  bool AddFault(std::string_view name);
  // Replies become readable this long after the byte that caused them (default 0).
  void SetReplyLatency(std::chrono::milliseconds latency) { latencyMs_ = latency.count(); }
  // Bytes take their line time (10 bits a byte at the configured speed) both
  // ways: writes drain that slowly and replies arrive that late (default off).
  void SetPaced(bool paced) { paced_ = paced; }
  // Paths that open; empty (the default) means every path opens.
  void SetOpenablePaths(std::set<std::string> paths) { openablePaths_ = std::move(paths); }
  // The adapter vanishes now, like a pulled USB adapter; it does not come back.
  void HangUp() { gone_ = true; }

  // --- Observations ---
  const std::vector<WriteRecord>& Writes() const { return writes_; }
  // Every Write call, also those refused because the port is closed or the adapter gone.
  int WriteAttempts() const { return writeAttempts_; }
  std::string Written() const;
  // The command lines the adapter heard (at its speed), each with its CR, in order.
  const std::vector<std::string>& Lines() const { return lines_; }
  void ClearRecords();
  std::int32_t Speed() const { return speed_; }
  const std::vector<std::int32_t>& ConfiguredSpeeds() const { return configuredSpeeds_; }
  int CloseCount() const { return closeCount_; }
  bool IsGone() const;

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
  bool Hears() const;
  // Queues a reply whose cause reached the adapter at `heardMs`.
  void Schedule(const std::string& reply, std::int64_t heardMs);
  // Microseconds that `bytes` take on the line; 0 unless paced.
  std::int64_t LineMicros(std::size_t bytes) const;

  std::shared_ptr<ManualClock> clock_;
  AtInterpreter interpreter_;
  Faults faults_;
  std::int64_t latencyMs_ = 0;
  ScheduledInput input_;
  std::int64_t lastScheduledMs_ = 0;
  bool paced_ = false;
  std::int64_t sendFreeUs_ = 0;  // when the last byte written has crossed the line
  std::set<std::string> openablePaths_;
  std::vector<WriteRecord> writes_;
  int writeAttempts_ = 0;
  std::vector<std::string> lines_;
  std::vector<std::int32_t> configuredSpeeds_;
  std::int32_t speed_ = 0;
  int closeCount_ = 0;
  bool open_ = false;
  bool gone_ = false;
  bool hangupPending_ = false;  // goes once the last reply has been read
  PortError lastError_;
};

}  // namespace ta::sim
