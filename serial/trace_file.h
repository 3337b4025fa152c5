// The file a line trace goes to, opened and checked the platform's way
// (posix_trace_file.cpp or win32_trace_file.cpp, chosen by the build).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ta {

class TraceFile {
 public:
  virtual ~TraceFile() = default;
  // Writes `line` at once, byte for byte, so that the trace is complete up to
  // the moment a program ends, however it ends. After a failure later lines
  // are dropped, and Close() tells why.
  virtual void Append(std::string_view line) = 0;
  // Closes the file; why some of it was not written, or "".
  virtual std::string Close() = 0;
  // Closes the file and removes it if opening it created it.
  virtual void Discard() = 0;
};

// Opens `path` for a trace, new files readable by the user only. Refused, with
// the reason in `error` and the file untouched (a file it created removed
// again), when `path` is a symbolic link, anything but a regular file (a FIFO
// is not waited on), or the same file as one of `protectedFiles`
// (kStandardInputFile and kStandardOutputFile name the standard streams');
// only then is an existing file emptied.
// Why the trace may not go to `path`, the same file as the protected `other`.
std::string SameFileProblem(const std::string& path, const std::string& other);

std::unique_ptr<TraceFile> OpenTraceFile(const std::string& path,
                                         const std::vector<std::string>& protectedFiles,
                                         std::string& error);

}  // namespace ta
