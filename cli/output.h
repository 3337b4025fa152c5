// What tactl prints: results on stdout (text, or one JSON document with
// --json), notes and progress on stderr (none with -q), errors on stderr (a
// JSON object with --json). Text that can quote input is made printable.
#pragma once

#include <string>
#include <string_view>

#include "cli/failure.h"
#include "cli/result.h"

namespace ta::cli {

class Output {
 public:
  Output(bool json, bool quiet) : json_(json), quiet_(quiet) {}

  bool Quiet() const { return quiet_; }
  // True when stderr may carry a status line or a progress bar rewritten in
  // place: a terminal, without -q or --json.
  bool ShowsStatus() const;

  // A note for the person at the terminal ("found the adapter at 57600 bit/s").
  void Note(const std::string& text) const;
  // A warning: printed even with -q.
  void Warn(const std::string& text) const;
  // The result: as text, or as JSON with --json. Failure 1 when standard
  // output cannot take it (see WriteStandardOutput).
  void Result(const Field& result) const;
  void Error(const Failure& failure) const;

 private:
  bool json_;
  bool quiet_;
};

// Writes `bytes` to standard output as they are (JSON, a backup). Failure 1
// naming the reason when they cannot be written (a full disk, /dev/full); a
// reader that has gone away (a closed pipe) ends tactl quietly by SIGPIPE, as
// it ends other tools.
void WriteStandardOutput(std::string_view bytes);
// The same for text for people, in the terminal's charset (InTerminalCharset).
void WriteStandardOutputText(std::string_view text);

// Writes `text` for people to standard error in the terminal's charset, on a
// best-effort basis: there is nowhere left to tell of a failure to write it.
void WriteStandardError(std::string_view text);

}  // namespace ta::cli
