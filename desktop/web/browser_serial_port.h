// The page's serial port (page/web_serial.js, Web Serial) as a PagePort, for
// the device over it (serial/page_port_device.h); its waits are the page's.
#pragma once

#include "desktop/web/page.h"
#include "serial/page_port.h"

namespace ta {

class BrowserSerialPort final : public PagePort {
 public:
  explicit BrowserSerialPort(Page& page) : page_(page) {}

  void StartOpen(std::int32_t bitsPerSecond) override;
  void StartClose() override;
  State CurrentState() override;
  PortError Failure() override;
  void StartWrite(const char* data, std::size_t size) override;
  bool WriteInFlight() override;
  std::size_t InputWaiting() override;
  std::size_t TakeInput(char* buffer, std::size_t size) override;
  void WaitForNews(std::chrono::milliseconds timeout) override { page_.WaitForPort(timeout); }

 private:
  Page& page_;
};

}  // namespace ta
