#include "sim/faults.h"

#include <charconv>

namespace ta::sim {

namespace {
constexpr std::string_view kHangupPrefix = "hangup-after=";
}

bool ApplyFault(std::string_view name, Faults& faults) {
  if (name.starts_with(kHangupPrefix)) {
    const std::string_view digits = name.substr(kHangupPrefix.size());
    int lines = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), lines);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || lines < 1) {
      return false;
    }
    faults.hangupAfterLines = lines;
    return true;
  }
  bool Faults::*flag = nullptr;
  if (name == "silent") flag = &Faults::silent;
  if (name == "error") flag = &Faults::error;
  if (name == "no-ident") flag = &Faults::noIdent;
  if (name == "garbage") flag = &Faults::garbage;
  if (name == "zero-bytes") flag = &Faults::zeroBytes;
  if (name == "drip") flag = &Faults::drip;
  if (name == "no-connect") flag = &Faults::noConnect;
  if (name == "bad-verdict") flag = &Faults::badVerdict;
  if (flag == nullptr) return false;
  faults.*flag = true;
  return true;
}

std::string FaultNames() {
  return "silent, error, no-ident, garbage, zero-bytes, drip, hangup-after=N, no-connect, "
         "bad-verdict";
}

}  // namespace ta::sim
