// A scripted adapter behind the channel, on a manual clock, for testing what the
// command operations put on the line and how they wait.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "serial/serial.h"
#include "tests/support/scripted_device.h"

namespace ta::test {

class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock_ = std::make_shared<ManualClock>();
    device_ = std::make_shared<ScriptedDevice>(clock_);
    backend_.emplace(device_, clock_);
    ASSERT_TRUE(PortOpen("COM1"));
    g_subaddressSeparator = '/';
    startMs_ = clock_->NowMs();
  }

  void TearDown() override {
    g_subaddressSeparator = '/';
    backend_.reset();
  }

  // Echoes every line and ends it with "\r\nOK\r\n"; a line found in `bodies`
  // gets that text between the echo and the OK.
  void AnswerLines(std::map<std::string, std::string> bodies = {}) {
    device_->SetResponder([bodies = std::move(bodies)](const std::string& line) {
      const auto it = bodies.find(line);
      return line + (it == bodies.end() ? std::string() : it->second) + "\r\nOK\r\n";
    });
  }

  // Acknowledges every line `delayMs` after its CR.
  void AnswerLinesAfter(std::int64_t delayMs) {
    device_->SetResponder([this, delayMs](const std::string& line) {
      device_->QueueInput(line + "\r\nOK\r\n", clock_->NowMs() + delayMs);
      return std::string();
    });
  }

  // Each PortWrite, in order.
  std::vector<std::string> Pieces() const {
    std::vector<std::string> pieces;
    for (const auto& write : device_->Writes()) pieces.push_back(write.bytes);
    return pieces;
  }

  // The command lines as the adapter sees them, with the time each one began.
  struct Line {
    std::string text;
    std::int64_t startMs;
  };
  std::vector<Line> Lines() const {
    std::vector<Line> lines;
    bool open = false;
    for (const auto& write : device_->Writes()) {
      if (!open) lines.push_back({"", write.atMs});
      lines.back().text += write.bytes;
      open = !write.bytes.ends_with('\r');
    }
    return lines;
  }

  std::vector<std::string> LineTexts() const {
    std::vector<std::string> texts;
    for (const auto& line : Lines()) texts.push_back(line.text);
    return texts;
  }

  std::int64_t ElapsedMs() const { return clock_->NowMs() - startMs_; }

  std::shared_ptr<ManualClock> clock_;
  std::shared_ptr<ScriptedDevice> device_;
  std::optional<ScopedSerialBackend> backend_;
  std::int64_t startMs_ = 0;
};

}  // namespace ta::test
