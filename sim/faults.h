// Misbehaviours the simulated adapter can be told to show, by name as on
// tasim's command line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ta::sim {

struct Faults {
  bool silent = false;                  // never sends a byte
  bool error = false;                   // every command line answered "ERROR"
  bool noIdent = false;                 // the identification lacks the adapter's text
  bool garbage = false;                 // every byte sent becomes line noise
  bool zeroBytes = false;               // every byte sent becomes 0x00
  bool drip = false;                    // one byte a millisecond
  std::optional<int> hangupAfterLines;  // the line goes dead after the Nth command line's reply
  std::optional<int> hangupInDownload;  // ... once N bytes of a download frame have come
  bool noConnect = false;               // the download command is refused
  bool badVerdict = false;              // every download is rejected

  bool operator==(const Faults&) const = default;
};

// Turns on the fault `name` ("silent", "hangup-after=3", "hangup-in-download=1000", ...). False for
// an unknown name or a bad count; `faults` is then unchanged.
bool ApplyFault(std::string_view name, Faults& faults);

// The names ApplyFault knows, for help texts.
std::string FaultNames();

}  // namespace ta::sim
