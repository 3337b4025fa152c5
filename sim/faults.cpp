/*
 * Switches on simulated faults by name. ApplyFault tries the two names that carry a count first,
 * then the plain flags; each success adds to the faults already set.
 */
#include "sim/faults.h"

#include <charconv>

namespace ta::sim {

namespace {

// The count N of "<prefix>N", at least 1.
std::optional<int> CountAfter(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return std::nullopt;
  const std::string_view digits = name.substr(prefix.size());
  int count = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  // The number must fill the whole rest: "hangup-after=3" gives 3, while "3x", "0" and an empty
  // count are refused.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || count < 1) {
    return std::nullopt;
  }
  return count;
}

}  // namespace

bool ApplyFault(std::string_view name, Faults& faults) {
  for (const auto& [prefix, field] :
       {std::pair{"hangup-after=", &Faults::hangupAfterLines},
        std::pair{"hangup-in-download=", &Faults::hangupInDownload}}) {
    if (!name.starts_with(prefix)) continue;
    const std::optional<int> count = CountAfter(name, prefix);
    // A known prefix with a bad count fails at once and leaves `faults` as it was.
    if (!count) return false;
    faults.*field = count;
    return true;
  }
  // A pointer to the member lets one assignment serve all flags; it stays null for an unknown
  // name.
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

// Kept by hand, so a name added to ApplyFault must be added here too.
std::string FaultNames() {
  return "silent, error, no-ident, garbage, zero-bytes, drip, hangup-after=N, "
         "hangup-in-download=N, no-connect, bad-verdict";
}

}  // namespace ta::sim
