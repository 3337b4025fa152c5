#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "base/messages.h"
#include "base/win32_text.h"
#include "serial/line_trace.h"
#include "serial/trace_file.h"

namespace ta {

namespace {

// Every line written with WriteFile at once; bytes as they are, so that lines
// end in LF as on Linux (no text-mode CR is added).
class Win32TraceFile final : public TraceFile {
 public:
  Win32TraceFile(HANDLE handle, std::string path, bool created)
      : handle_(handle), path_(std::move(path)), created_(created) {}
  ~Win32TraceFile() override { Close(); }
  Win32TraceFile(const Win32TraceFile&) = delete;
  Win32TraceFile& operator=(const Win32TraceFile&) = delete;

  void Append(std::string_view line) override {
    if (handle_ == INVALID_HANDLE_VALUE || !failure_.empty()) return;
    // WriteFile may take only part of the bytes, so the rest is offered again; a success with 0
    // bytes counts as a failure, or the loop would never end.
    while (!line.empty()) {
      DWORD n = 0;
      if (!::WriteFile(handle_, line.data(), static_cast<DWORD>(line.size()), &n, nullptr) ||
          n == 0) {
        failure_ = WindowsErrorText(::GetLastError());
        return;
      }
      line.remove_prefix(n);
    }
  }

  std::string Close() override {
    // CloseHandle comes before the test of failure_, so the handle is closed even after a failed
    // write, and the earlier message is kept. A second Close skips the call and returns the same
    // text, empty if nothing failed.
    if (handle_ != INVALID_HANDLE_VALUE && !::CloseHandle(handle_) && failure_.empty()) {
      failure_ = WindowsErrorText(::GetLastError());
    }
    handle_ = INVALID_HANDLE_VALUE;
    return failure_;
  }

  void Discard() override {
    const bool open = handle_ != INVALID_HANDLE_VALUE;
    Close();
    if (open && created_) ::DeleteFileW(WideFromUtf8(path_).c_str());
  }

 private:
  HANDLE handle_;
  std::string path_;
  bool created_;
  std::string failure_;
};

// Volume and file id: the same pair is the same file.
struct FileIdentity {
  ULONGLONG volume = 0;
  FILE_ID_128 id{};
};

// The file id asks for no access right, which a standard stream's handle may
// lack (one opened to write only); the older file index is the fallback.
bool IdentityOf(HANDLE handle, FileIdentity& identity) {
  FILE_ID_INFO info{};
  if (::GetFileInformationByHandleEx(handle, FileIdInfo, &info, sizeof info)) {
    identity = {info.VolumeSerialNumber, info.FileId};
    return true;
  }
  BY_HANDLE_FILE_INFORMATION old{};
  if (!::GetFileInformationByHandle(handle, &old)) return false;
  identity.volume = old.dwVolumeSerialNumber;
  const ULONGLONG index = (ULONGLONG{old.nFileIndexHigh} << 32) | old.nFileIndexLow;
  for (int i = 0; i < 8; ++i) identity.id.Identifier[i] = static_cast<BYTE>(index >> (8 * i));
  return true;
}

// `stream`: the identity is a standard stream's, whose volume wine gives as 0.
bool SameFile(const FileIdentity& a, const FileIdentity& b, bool stream) {
  const bool sameVolume = a.volume == b.volume || (stream && a.volume == 0);
  return sameVolume &&
         std::equal(std::begin(a.id.Identifier), std::end(a.id.Identifier), b.id.Identifier);
}

bool IdentityOf(const std::string& path, FileIdentity& identity) {
  if (path == kStandardInputFile || path == kStandardOutputFile) {
    const HANDLE stream =
        ::GetStdHandle(path == kStandardInputFile ? STD_INPUT_HANDLE : STD_OUTPUT_HANDLE);
    return ::GetFileType(stream) == FILE_TYPE_DISK && IdentityOf(stream, identity);
  }
  const HANDLE handle = ::CreateFileW(WideFromUtf8(path).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool got = IdentityOf(handle, identity);
  ::CloseHandle(handle);
  return got;
}

}  // namespace

std::unique_ptr<TraceFile> OpenTraceFile(const std::string& path,
                                         const std::vector<std::string>& protectedFiles,
                                         std::string& error) {
  // Opened without emptying it, and the link itself rather than what it points to.
  const HANDLE handle =
      ::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = Said("%1: %2", {path, WindowsErrorText(::GetLastError())});
    return nullptr;
  }
  // A refusal takes back only a file it made.
  const bool created = ::GetLastError() != ERROR_ALREADY_EXISTS;
  auto file = std::make_unique<Win32TraceFile>(handle, path, created);
  BY_HANDLE_FILE_INFORMATION trace{};
  if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileInformationByHandle(handle, &trace)) {
    error = Said("%1 is not a regular file", {path});
    return nullptr;
  }
  if (trace.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    error = Said("%1 is a symbolic link; give the file itself", {path});
    return nullptr;
  }
  FileIdentity traceIdentity;
  const bool identified = IdentityOf(handle, traceIdentity);
  for (const std::string& other : protectedFiles) {
    FileIdentity identity;
    const bool stream = other == kStandardInputFile || other == kStandardOutputFile;
    if (identified && IdentityOf(other, identity) && SameFile(identity, traceIdentity, stream)) {
      error = SameFileProblem(path, other);
      file->Discard();
      return nullptr;
    }
  }
  if (!::SetEndOfFile(handle)) {  // the file pointer is still at 0
    error = Said("%1: %2", {path, WindowsErrorText(::GetLastError())});
    return nullptr;
  }
  return file;
}

}  // namespace ta
