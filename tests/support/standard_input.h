// Standard input taken from a file for the life of the object, as a shell's
// `< file` would give it (posix_standard_input.cpp or win32_standard_input.cpp).
#pragma once

#include <cstdint>
#include <string>

namespace ta::test {

class StandardInputFrom {
 public:
  explicit StandardInputFrom(const std::string& path);
  ~StandardInputFrom();
  StandardInputFrom(const StandardInputFrom&) = delete;
  StandardInputFrom& operator=(const StandardInputFrom&) = delete;

  bool ok() const { return ok_; }

 private:
  std::intptr_t saved_ = -1;
  [[maybe_unused]] std::intptr_t file_ = -1;  // Windows only
  bool ok_ = false;
};

}  // namespace ta::test
