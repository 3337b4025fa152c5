// The Windows serial device's logic over a stand-in for the communications
// calls, on a manual clock: what wine on a pseudo-terminal cannot show (line
// errors, write time-outs, flow control holding the line, an unplugged
// adapter's errors) is tried here on every platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "serial/comm_port_device.h"
#include "serial/port_path.h"
#include "serial/scheduled_input.h"
#include "serial/serial.h"

namespace ta {
namespace {

using std::chrono::milliseconds;

class FakeCommPort final : public CommPort {
 public:
  explicit FakeCommPort(std::shared_ptr<ManualClock> clock) : clock_(clock), input_(clock) {}

  // --- Script ---
  std::uint32_t openError = 0;
  std::uint32_t goneError = 0;  // from goneAtMs on every call fails with it: the adapter was pulled
  std::int64_t goneAtMs = INT64_MAX;
  bool lineError = false;            // reads and writes abort until the next ClearCommError
  std::size_t roomWhileHeld = 1000;  // bytes the driver takes while flow control holds
  std::int64_t heldUntilMs = 0;
  std::int64_t drainMs = 0;  // how long written bytes stay in the output queue
  void Arrive(std::string bytes, std::int64_t atMs) { input_.Add(std::move(bytes), atMs); }

  // --- Observations ---
  std::string written;
  std::vector<milliseconds> firstByteWaits;
  std::vector<std::string> openedPaths;

  std::uint32_t Open(const std::string& path) override {
    if (openError != 0) return openError;
    openedPaths.push_back(path);
    open_ = true;
    return 0;
  }
  bool IsOpen() const override { return open_; }
  void Close() override { open_ = false; }
  std::uint32_t SetLine(std::int32_t) override { return Gone() ? goneError : 0; }
  CommStatus Status() override {
    if (Gone()) return {goneError};
    lineError = false;
    const std::int64_t now = clock_->NowMs();
    return {0, input_.Ready(), now < drainedAtMs_ ? std::size_t{1} : 0, now < heldUntilMs};
  }
  CommTransfer Read(char* buffer, std::size_t size, milliseconds firstByteWait) override {
    if (Gone()) return {goneError};
    if (lineError) return {win32_error::kOperationAborted};
    if (firstByteWait.count() > 0) {
      firstByteWaits.push_back(firstByteWait);
      input_.Wait(firstByteWait);
    }
    return {0, input_.Read(buffer, size)};
  }
  CommTransfer Write(const char* data, std::size_t size) override {
    if (Gone()) return {goneError};
    if (lineError) return {win32_error::kOperationAborted};
    std::size_t taken = size;
    if (clock_->NowMs() < heldUntilMs) {
      taken = std::min(size, roomWhileHeld);
      roomWhileHeld -= taken;
      if (taken < size) clock_->Advance(milliseconds(100 * size));  // the driver's write time-out
    }
    written.append(data, taken);
    drainedAtMs_ = clock_->NowMs() + drainMs;
    return {0, taken};
  }
  void Pause(milliseconds duration) override { clock_->Advance(duration); }
  std::string ErrorText(std::uint32_t error) override { return "error " + std::to_string(error); }

 private:
  bool Gone() const { return clock_->NowMs() >= goneAtMs; }

  std::shared_ptr<ManualClock> clock_;
  ScheduledInput input_;
  std::int64_t drainedAtMs_ = 0;
  bool open_ = false;
};

class CommPortDeviceTest : public testing::Test {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<FakeCommPort>(clock);
    port = owned.get();
    SetSerialBackend(std::make_shared<CommPortDevice>(std::move(owned), clock), clock);
    SetPortResolver([](const std::string& name) { return WindowsPortPath(name); });
    ASSERT_TRUE(PortOpen("COM3"));
    ASSERT_TRUE(PortSetSpeed(230400));
    startMs = clock->NowMs();
  }
  void TearDown() override {
    SetPortResolver({});
    UseSystemSerialBackend();
  }
  std::int64_t Elapsed() const { return clock->NowMs() - startMs; }

  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  FakeCommPort* port = nullptr;
  std::int64_t startMs = 0;
};

TEST_F(CommPortDeviceTest, OpensTheDeviceNamespacePath) {
  EXPECT_EQ(port->openedPaths, std::vector<std::string>{"\\\\.\\COM3"});
}

TEST_F(CommPortDeviceTest, TheFirstByteOfAWaitIsKeptAndTheReplyComesWhole) {
  port->Arrive("A", startMs + 300);
  port->Arrive("T\r\r\nOK\r\n", startMs + 350);
  EXPECT_EQ(ReadUntil("OK\r\n", 3), "AT\r\r\nOK\r\n");
  EXPECT_EQ(LastWaitEnd(), WaitEnd::kFound);
  EXPECT_EQ(Elapsed(), 350);
  // The wait was the driver's first-byte read, never longer than the channel asked.
  ASSERT_FALSE(port->firstByteWaits.empty());
  for (milliseconds wait : port->firstByteWaits) EXPECT_LE(wait, milliseconds(1000));
}

TEST_F(CommPortDeviceTest, ALineFramedAfterTheWaitsFirstByteIsHandedOut) {
  port->Arrive("\r", startMs + 100);
  port->Arrive("\nCONNECT\r\n", startMs + 150);
  EXPECT_EQ(WaitLine(3), "CONNECT");
}

TEST_F(CommPortDeviceTest, ASilentPortKeepsTheWholeSecondRule) {
  clock->AdvanceTo((clock->NowMs() / 1000 + 1) * 1000 + 400);
  startMs = clock->NowMs();
  EXPECT_EQ(ReadUntil("OK\r\n", 1), "");
  EXPECT_EQ(LastWaitEnd(), WaitEnd::kTimeLimit);
  EXPECT_EQ(Elapsed(), 1600);  // into the second second after the start, no more
}

TEST_F(CommPortDeviceTest, EveryErrorOfAVanishedAdapterEndsTheWaits) {
  // Not ready, bad command, general failure, broken pipe, device not connected, access denied.
  for (std::uint32_t error : {21u, 22u, 31u, 109u, 1167u, 5u}) {
    SCOPED_TRACE(error);
    port->goneAtMs = INT64_MAX;
    port->goneError = error;
    ASSERT_TRUE(PortOpen("COM3"));
    const std::int64_t start = clock->NowMs();
    port->Arrive("AT", start);
    port->Arrive("\r", start + 200);
    port->goneAtMs = start + 200;               // right after the byte that ends the driver's wait
    EXPECT_EQ(ReadUntil("OK\r\n", 3), "AT\r");  // bytes already taken are not lost
    EXPECT_EQ(LastWaitEnd(), WaitEnd::kDeviceGone);
    EXPECT_EQ(clock->NowMs() - start, 200);
    PortWrite("AT\r");
    EXPECT_EQ(LastWriteEnd(), WriteEnd::kDeviceGone);
    EXPECT_TRUE(PortOutputEmpty());
    EXPECT_EQ(WaitLine(3), "");
    EXPECT_EQ(LastWaitEnd(), WaitEnd::kDeviceGone);
    EXPECT_EQ(clock->NowMs() - start, 200);
  }
}

TEST_F(CommPortDeviceTest, ALineErrorIsClearedNotTakenForAVanishedAdapter) {
  port->lineError = true;
  PortWrite("AT\r");
  EXPECT_EQ(LastWriteEnd(), WriteEnd::kDrained);
  EXPECT_EQ(port->written, "AT\r");

  port->Arrive("AT\r\r\nOK\r\n", clock->NowMs() + 100);
  port->lineError = true;
  EXPECT_EQ(ReadUntil("OK\r\n", 3), "AT\r\r\nOK\r\n");
  EXPECT_EQ(LastWaitEnd(), WaitEnd::kFound);
}

TEST_F(CommPortDeviceTest, WritesWaitWhileFlowControlHoldsTheLine) {
  port->heldUntilMs = startMs + 400;
  port->roomWhileHeld = 2;
  PortWrite("ATZ1\r");
  EXPECT_EQ(LastWriteEnd(), WriteEnd::kDrained);
  EXPECT_EQ(port->written, "ATZ1\r");
  EXPECT_GE(Elapsed(), 400);
}

TEST_F(CommPortDeviceTest, AWriteHeldForeverEndsWithinTheWriteTimeOut) {
  port->heldUntilMs = INT64_MAX;
  port->roomWhileHeld = 2;
  PortWrite("ATZ1\r");
  EXPECT_EQ(LastWriteEnd(), WriteEnd::kTimeLimit);
  EXPECT_EQ(port->written, "AT");
  // 500 ms and 100 ms a byte, and the driver's own time-out of the write under way.
  EXPECT_LE(Elapsed(), 500 + 100 * 5 + 100 * 3);
}

TEST_F(CommPortDeviceTest, WritesReturnOnceTheOutputQueueIsEmpty) {
  port->drainMs = 40;
  PortWrite("AT\r");
  EXPECT_EQ(LastWriteEnd(), WriteEnd::kDrained);
  EXPECT_GE(Elapsed(), 40);
  EXPECT_LT(Elapsed(), 100);

  port->drainMs = 60'000;  // a queue that never empties
  startMs = clock->NowMs();
  PortWrite("AT\r");
  EXPECT_EQ(LastWriteEnd(), WriteEnd::kTimeLimit);
  EXPECT_LE(Elapsed(), 500 + 100 * 3);
  EXPECT_FALSE(PortOutputEmpty());
}

TEST(CommPortDeviceOpen, FailuresKeepTheSystemsReason) {
  auto clock = std::make_shared<ManualClock>();
  auto owned = std::make_unique<FakeCommPort>(clock);
  FakeCommPort& port = *owned;
  CommPortDevice device(std::move(owned), clock);

  port.openError = win32_error::kFileNotFound;
  EXPECT_FALSE(device.Open("\\\\.\\COM7"));
  EXPECT_EQ(device.LastError().code, 2);
  EXPECT_EQ(device.LastError().message, "error 2");

  port.openError = win32_error::kAccessDenied;  // another program has the port
  EXPECT_FALSE(device.Open("\\\\.\\COM7"));
  EXPECT_EQ(device.LastError().code, 5);
  EXPECT_EQ(device.LastError().message, "in use by another program (error 5)");

  EXPECT_FALSE(device.Open(""));
  EXPECT_EQ(device.LastError().code, 2);
  EXPECT_FALSE(device.IsOpen());
  EXPECT_FALSE(device.Configure(9600));

  port.openError = 0;
  ASSERT_TRUE(device.Open("\\\\.\\COM7"));
  EXPECT_EQ(device.LastError().code, 0);
  EXPECT_FALSE(device.Configure(0));
  EXPECT_TRUE(device.Configure(9600));
}

}  // namespace
}  // namespace ta
