// One line of stderr that tells what tactl is doing while it waits
// ("Connecting to COM1 (/dev/ttyUSB0)… 57600 bit/s"), rewritten in place and
// gone when done. Only on a terminal, and never with -q or --json.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ta::cli {

// What to write to a terminal `columns` wide to replace the `previousWidth`
// columns of status now on the line with `text`, cut to fit the line (an empty
// `text` clears it). 0 columns: the terminal does not say; 80 are taken.
std::string StatusUpdate(std::size_t previousWidth, std::string_view text, std::size_t columns);

class StatusLine {
 public:
  explicit StatusLine(bool shown);
  ~StatusLine();
  StatusLine(const StatusLine&) = delete;
  StatusLine& operator=(const StatusLine&) = delete;

  void Show(std::string_view text);
  void Clear();

 private:
  bool shown_;
  std::size_t width_ = 0;  // the columns the status takes now
};

}  // namespace ta::cli
