// The serial port of a browser page (Web Serial) in plain types, as the page
// offers it to the program: opening, closing and each write only start here
// and settle later in the page, so the device (page_port_device) waits for
// their news on the page's clock. The page's side is browser_serial_port in the
// browser; tests stand in for it on any platform.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "serial/serial_device.h"

namespace ta {

class PagePort {
 public:
  enum class State {
    kClosed,
    kChoosing,  // the browser asks the user which port to open: no time limit
    kOpening,   // the open has not settled
    kOpen,
    kClosing,
    kGone,  // opened, then lost: unplugged, or a read or write failed for good
  };

  virtual ~PagePort() = default;

  // Starts opening the page's port at `bitsPerSecond` (Web Serial sets the
  // speed when it opens a port). A failed open settles as kClosed, with Failure().
  virtual void StartOpen(std::int32_t bitsPerSecond) = 0;
  // Starts closing: the write in flight is dropped and the reading stops.
  virtual void StartClose() = 0;
  virtual State CurrentState() = 0;
  // Why the last open failed or the port was lost.
  virtual PortError Failure() = 0;

  // Starts writing `data` whole; only while no write is in flight. The write
  // is in flight until the browser has taken every byte into its own buffer.
  virtual void StartWrite(const char* data, std::size_t size) = 0;
  virtual bool WriteInFlight() = 0;

  // Bytes received and not yet taken.
  virtual std::size_t InputWaiting() = 0;
  virtual std::size_t TakeInput(char* buffer, std::size_t size) = 0;

  // Gives the page its turn until the port has news (an open, close or write
  // settled, input came, the port was lost) or `timeout` has passed.
  virtual void WaitForNews(std::chrono::milliseconds timeout) = 0;
};

}  // namespace ta
