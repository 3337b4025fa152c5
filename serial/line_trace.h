// A trace of everything that goes over the line, for support: one text line per
// write, read or port event, with the milliseconds since the trace began.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "serial/channel.h"

namespace ta {

// Printable ASCII as it is; backslash, CR, LF and TAB as \\ \r \n \t; every
// other byte as \xHH, so that a trace line is always one line of ASCII.
std::string EscapeTraceBytes(std::string_view bytes);

// "    123 > AT#C\r": milliseconds, ">" written, "<" read, "#" a port event.
std::string FormatTraceLine(std::int64_t milliseconds, TraceEvent event, std::string_view bytes);

// Starts tracing the channel into `path` (created or emptied, readable by the
// user only: it holds phone numbers). False, with the reason in `error`, when
// the file cannot be written; the channel is then left untraced.
bool StartLineTrace(const std::string& path, std::string& error);
// Ends the trace and closes its file.
void StopLineTrace();

}  // namespace ta
