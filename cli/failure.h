// How tactl ends: its exit codes, and the failure that carries one up to main.
#pragma once

#include <stdexcept>
#include <string>

namespace ta::cli {

enum ExitCode : int {
  kExitDone = 0,
  kExitUsage = 1,      // invalid input or usage, or something tactl writes could not be written
  kExitPort = 2,       // the port cannot be opened
  kExitNoAdapter = 3,  // no adapter answered, or its answer stopped short
  kExitRefused = 4,    // refused (ERROR), or a value read back differs
  kExitTransfer = 5,   // the firmware transfer failed
  kExitInterrupted =
      130,  // Ctrl-C while settings were written (128 + SIGINT, as a shell reports it)
};

// The exit codes as --help lists them (and the man page).
std::string ExitCodeHelp();

class Failure : public std::runtime_error {
 public:
  Failure(ExitCode code, const std::string& message, std::string setting = {})
      : std::runtime_error(message), code_(code), message_(message), setting_(std::move(setting)) {}
  ExitCode Code() const { return code_; }
  // The whole message: unlike what(), not cut short by a NUL it may quote.
  const std::string& Message() const { return message_; }
  // The setting the failure is about, when there is one.
  const std::string& Setting() const { return setting_; }

 private:
  ExitCode code_;
  std::string message_;
  std::string setting_;
};

}  // namespace ta::cli
