/*
 * Points the process's standard input at a file for as long as an object lives, then puts the
 * earlier handle back.
 */
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "base/win32_text.h"
#include "tests/support/standard_input.h"

namespace ta::test {

StandardInputFrom::StandardInputFrom(const std::string& path) {
  saved_ = reinterpret_cast<std::intptr_t>(::GetStdHandle(STD_INPUT_HANDLE));
  const HANDLE file = ::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  file_ = reinterpret_cast<std::intptr_t>(file);
  ok_ = file != INVALID_HANDLE_VALUE && ::SetStdHandle(STD_INPUT_HANDLE, file);
}

// The saved handle goes back before the file is closed, so standard input is not left naming a
// closed handle in between.
StandardInputFrom::~StandardInputFrom() {
  ::SetStdHandle(STD_INPUT_HANDLE, reinterpret_cast<HANDLE>(saved_));
  if (reinterpret_cast<HANDLE>(file_) != INVALID_HANDLE_VALUE) {
    ::CloseHandle(reinterpret_cast<HANDLE>(file_));
  }
}

}  // namespace ta::test
