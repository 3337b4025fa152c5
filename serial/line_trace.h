// A trace of everything that goes over the line, for support: one text line per
// write, read or port event, with the milliseconds since the trace began.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "serial/channel.h"

namespace ta {

// Printable ASCII as it is; backslash, CR, LF and TAB as \\ \r \n \t; every
// other byte as \xHH, so that a trace line is always one line of ASCII.
std::string EscapeTraceBytes(std::string_view bytes);

// "    123 > AT#C\r": milliseconds, ">" written, "<" read, "#" a port event.
std::string FormatTraceLine(std::int64_t milliseconds, TraceEvent event, std::string_view bytes);

// How `protectedFiles` names whatever standard input comes from, and the file
// standard output goes to.
inline constexpr char kStandardInputFile[] = "/dev/stdin";
inline constexpr char kStandardOutputFile[] = "/dev/stdout";

// Starts tracing the channel into `path`, readable by the user only when it is
// new (it holds phone numbers). Refused, with the reason in `error` and the
// file untouched (one the refusal would create is not left behind), when
// `path` is a symbolic link, anything but a regular file (a FIFO is not waited
// on), or the same file as one of `protectedFiles` (the files the command
// reads or writes: a trace there would destroy them). Only then is an existing
// file emptied. The channel is left untraced on refusal.
bool StartLineTrace(const std::string& path, const std::vector<std::string>& protectedFiles,
                    std::string& error);
// Ends the trace and closes its file. Gives why some of the trace could not be
// written (a full disk), or "" when all of it was.
std::string StopLineTrace();
// Ends a trace that nothing was written to, and removes its file when the
// trace created it: what a command that was refused leaves behind is nothing.
// A trace that holds something goes on.
void DiscardUnusedLineTrace();

}  // namespace ta
