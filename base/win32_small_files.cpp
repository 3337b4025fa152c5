/*
 * Reads small files and carries out the steps of a file change with the Win32 API. Paths are UTF-8
 * for the callers and are widened for the system calls. Reading a file opens a handle, checks
 * through that handle that it is a regular file, and then runs the loop that standard input
 * shares. A change resolves a link, locks a separate file, writes a temporary file beside the
 * target and moves it over the target. The lock is not on the target itself, since the move puts
 * another file in its place.
 */
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <atomic>

#include "base/file_access.h"
#include "base/messages.h"
#include "base/small_files.h"
#include "base/win32_text.h"

namespace ta {

namespace {

// Closes a handle when it goes out of scope.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (valid()) ::CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }
  // CreateFileW reports failure with INVALID_HANDLE_VALUE, not with null.
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

// Full sharing lets other programs go on using a file while it is open here. For the lock file it
// lets them open it too and then find the lock held, instead of failing at the open.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::string LastErrorText(const std::string& path) {
  return Said("%1: %2", {path, WindowsErrorText(::GetLastError())});
}

// A missing file in an existing folder gives the first code, a missing folder on the way the
// second.
bool IsMissing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// A file on a disk that is no folder: not a device, pipe or console.
bool IsRegular(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  // An opened folder is of type FILE_TYPE_DISK too, so the attribute has to tell it apart.
  return ::GetFileType(handle) == FILE_TYPE_DISK && ::GetFileInformationByHandle(handle, &info) &&
         !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Reads `handle` up to its end; `name` names it in `error`.
FileRead ReadHandle(HANDLE handle, const std::string& name, std::string& text, std::string& error) {
  text.clear();
  char buffer[4096];
  for (;;) {
    DWORD n = 0;
    if (!::ReadFile(handle, buffer, sizeof buffer, &n, nullptr)) {
      if (::GetLastError() == ERROR_BROKEN_PIPE) return FileRead::kRead;  // the writer is done
      error = LastErrorText(name);
      return FileRead::kFailed;
    }
    if (n == 0) return FileRead::kRead;
    // Checked before appending, so `text` never grows beyond the limit; exactly 1 MiB is accepted.
    if (text.size() + n > kLargestSmallFile) {
      error = TooLargeError(name);
      return FileRead::kTooLarge;
    }
    text.append(buffer, n);
  }
}

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

// How much of `path` is its root: "C:\", "\\server\share\" or a leading separator.
std::size_t RootLength(const std::string& path) {
  // For "\\server\share\dir" the loop passes "server\" and "share\" and gives 15, so the server
  // and share are never taken for folders to create.
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    std::size_t at = 2;
    for (int part = 0; part < 2 && at < path.size(); ++part) {
      while (at < path.size() && !IsSeparator(path[at])) ++at;
      if (at < path.size()) ++at;
    }
    return at;
  }
  // "C:\x" has a root of 3 characters, "C:x" one of 2, as it is relative to the current folder of
  // that drive.
  if (path.size() >= 2 && path[1] == ':') return path.size() > 2 && IsSeparator(path[2]) ? 3 : 2;
  return !path.empty() && IsSeparator(path[0]) ? 1 : 0;
}

// A name for a temporary file beside `path` that no other writer picks.
std::string TemporaryBeside(const std::string& path) {
  // The process id keeps programs apart and the counter keeps calls within one program apart; it
  // is atomic so that threads cannot draw the same number.
  static std::atomic<unsigned> counter{0};
  return path + ".tmp" + std::to_string(::GetCurrentProcessId()) + "-" +
         std::to_string(counter.fetch_add(1));
}

bool WriteAll(HANDLE handle, std::string_view text) {
  while (!text.empty()) {
    DWORD n = 0;
    // WriteFile counts in 32 bits, so the text goes out in pieces of at most 1 MiB and the cast
    // cannot cut the size.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1u << 20));
    if (!::WriteFile(handle, text.data(), chunk, &n, nullptr) || n == 0) return false;
    text.remove_prefix(n);
  }
  return true;
}

}  // namespace

FileRead ReadStandardInput(std::string& text, std::string& error) {
  return ReadHandle(::GetStdHandle(STD_INPUT_HANDLE), Said("standard input"), text, error);
}

FileRead ReadRegularFile(const std::string& path, std::string& text, std::string& error) {
  text.clear();
  // Backup semantics let a folder open too, so that it is told apart from a missing file.
  const Handle file(::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, kShareAll, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.valid()) {
    if (IsMissing(::GetLastError())) return FileRead::kMissing;
    error = LastErrorText(path);
    return FileRead::kFailed;
  }
  if (!IsRegular(file.get())) {
    error = Said("%1 is not a regular file", {path});
    return FileRead::kNotRegular;
  }
  return ReadHandle(file.get(), path, text, error);
}

namespace file_access {

Entry EntryAt(const std::string& path) {
  // The entry itself, not what a link at it points to.
  const Handle existing(
      ::CreateFileW(WideFromUtf8(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  // Missing, or not to be opened even to look at it: the write itself then says why.
  if (!existing.valid()) return Entry::kMissing;
  BY_HANDLE_FILE_INFORMATION info{};
  // Every reparse point counts as a link here, not just a symbolic link.
  if (::GetFileInformationByHandle(existing.get(), &info) &&
      (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    return Entry::kLink;
  }
  return IsRegular(existing.get()) ? Entry::kRegular : Entry::kOther;
}

std::string FolderOf(const std::string& path) {
  // "C:\a\b.txt" is cut to "C:\a\" and then to "C:\a". "C:\b.txt" stays "C:\", because neither
  // loop goes below the root: without its separator, "C:" would mean another folder.
  const std::size_t root = RootLength(path);
  std::size_t end = path.size();
  while (end > root && !IsSeparator(path[end - 1])) --end;
  if (end == 0) return ".";
  while (end > root && IsSeparator(path[end - 1])) --end;
  return path.substr(0, end);
}

bool MakeFolders(const std::string& folder, std::string& error) {
  // The root cannot be created, so the parts start after it: "C:\a\b" gives "C:\a" and "C:\a\b". A
  // folder that is only a root skips the loop and succeeds.
  for (std::size_t at = RootLength(folder) + 1; at <= folder.size(); ++at) {
    if (at != folder.size() && !IsSeparator(folder[at])) continue;
    const std::string part = folder.substr(0, at);
    if (!::CreateDirectoryW(WideFromUtf8(part).c_str(), nullptr) &&
        ::GetLastError() != ERROR_ALREADY_EXISTS) {
      error = LastErrorText(part);
      return false;
    }
  }
  return true;
}

bool FileToChange(const std::string& path, std::string& target, std::string& error) {
  const std::wstring wide = WideFromUtf8(path);
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  // A path that does not exist is its own target, so that a new file can be made there.
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    target = path;
    return true;
  }
  // Opened without FILE_FLAG_OPEN_REPARSE_POINT, so the system follows the link and the handle
  // stands for the file behind it.
  const Handle linked(::CreateFileW(wide.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  wchar_t resolved[MAX_PATH + 16] = {};
  const DWORD length =
      linked.valid() ? ::GetFinalPathNameByHandleW(linked.get(), resolved, MAX_PATH + 16, 0) : 0;
  // When the buffer is too small the call returns the size it needs, so a length from the buffer's
  // size upwards means that no path was stored.
  if (length == 0 || length >= MAX_PATH + 16) {
    const DWORD cause = ::GetLastError();
    error = IsMissing(cause)
                ? Said("%1 is a symbolic link to a file that does not exist; it was left as it is",
                       {path})
                : Said("%1 is a symbolic link to: %2; it was left as it is",
                       {path, WindowsErrorText(cause)});
    return false;
  }
  std::wstring final(resolved, length);
  // From "\\?\UNC\server\share", substr(7) keeps "\server\share" and one more backslash makes
  // "\\server\share". This prefix is tested first because the shorter one below matches it too.
  if (final.starts_with(L"\\\\?\\UNC\\")) {
    final = L"\\" + final.substr(7);
  } else if (final.starts_with(L"\\\\?\\")) {
    final = final.substr(4);
  }
  target = Utf8FromWide(final);
  return true;
}

bool KeptMode(const std::string& path, unsigned&, std::string& error) {
  // Windows files carry no mode: what the folder gives them; only the read-only flag counts.
  const DWORD attributes = ::GetFileAttributesW(WideFromUtf8(path).c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing file would
  // count as read-only.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    error =
        Said("%1 is read-only; it was left as it is (make it writable to let it change)", {path});
    return false;
  }
  return true;
}

bool ReplaceThroughTemporary(const std::string& path, std::string_view text, unsigned,
                             std::string& error) {
  const std::string temporary = TemporaryBeside(path);
  const std::wstring wideTemporary = WideFromUtf8(temporary);
  bool written = false;
  {
    // CREATE_NEW fails on an existing file instead of overwriting it. The handle shares nothing,
    // so the inner block has to close it before the move can take the file.
    const Handle file(::CreateFileW(wideTemporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
      error = LastErrorText(path);
      return false;
    }
    // The data is flushed before the move, so that the target's name does not pass to a file whose
    // contents are not yet on the disk.
    written = WriteAll(file.get(), text) && ::FlushFileBuffers(file.get());
  }
  if (!written || !::MoveFileExW(wideTemporary.c_str(), WideFromUtf8(path).c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = LastErrorText(path);
    ::DeleteFileW(wideTemporary.c_str());
    return false;
  }
  return true;
}

LockFile::~LockFile() {
  // Closing the handle gives up the lock as well; -1 means that no file was opened.
  if (handle_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

bool LockFile::Open(const std::string& path, std::string& error) {
  path_ = path;
  const HANDLE handle =
      ::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = LastErrorText(path);
    return false;
  }
  // Set only on success, so after a failed Open the destructor has nothing to close.
  handle_ = reinterpret_cast<std::intptr_t>(handle);
  return true;
}

LockFile::Try LockFile::TryTake(std::string& error) {
  OVERLAPPED at{};
  // Locks one byte at offset 0, the same for every program; it may lie beyond the end of an empty
  // file. Failing at once leaves the waiting and its time limit to the caller.
  if (::LockFileEx(reinterpret_cast<HANDLE>(handle_),
                   LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
    return Try::kTaken;
  }
  if (::GetLastError() == ERROR_LOCK_VIOLATION) return Try::kHeldElsewhere;
  error = LastErrorText(path_);
  return Try::kFailed;
}

}  // namespace file_access

}  // namespace ta
