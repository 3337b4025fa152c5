#include "serial/small_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "serial/messages.h"

namespace ta {

namespace {

// How long a change waits for another program's change of the same file.
constexpr std::chrono::seconds kLockWait{10};
constexpr std::chrono::milliseconds kLockRetry{10};
constexpr unsigned kNewUserFileMode = 0644;

std::string SystemError(int code) {
  return SystemErrorText(code);
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Creates every missing folder on the way to `folder`, user-only.
bool MakeFolders(const std::string& folder, std::string& error) {
  for (std::size_t at = 1; at <= folder.size(); ++at) {
    if (at != folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = Said("%1: %2", {part, SystemError(errno)});
      return false;
    }
  }
  return true;
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Writes `text` into a new file beside `path` and renames it over `path`.
bool ReplaceFile(const std::string& path, std::string_view text, unsigned mode,
                 std::string& error) {
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    error = Said("%1: %2", {path, SystemError(errno)});
    return false;
  }
  bool written =
      ::fchmod(fd, static_cast<mode_t>(mode)) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
  const int writeErrno = errno;
  written = ::close(fd) == 0 && written;
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    error = Said("%1: %2", {path, SystemError(written ? errno : writeErrno)});
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

// Holds the lock that serialises the changes of one file, waiting at most kLockWait.
bool TakeLock(const Descriptor& lock, const std::string& lockPath, std::string& error) {
  if (lock.get() < 0) {
    error = Said("%1: %2", {lockPath, SystemError(errno)});
    return false;
  }
  const auto giveUp = std::chrono::steady_clock::now() + kLockWait;
  while (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) {
      error = Said("%1: %2", {lockPath, SystemError(errno)});
      return false;
    }
    if (std::chrono::steady_clock::now() >= giveUp) {
      error = Said("%1 is held by another program; nothing was written", {lockPath});
      return false;
    }
    std::this_thread::sleep_for(kLockRetry);
  }
  return true;
}

// The file a change of `path` writes: `path` itself, or the target of the
// symbolic link at `path`.
bool FileToChange(const std::string& path, std::string& target, std::string& error) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
    target = path;
    return true;
  }
  char resolved[PATH_MAX];
  if (!::realpath(path.c_str(), resolved)) {
    error = errno == ENOENT
                ? Said("%1 is a symbolic link to a file that does not exist; it was left as it is",
                       {path})
                : Said("%1 is a symbolic link to: %2; it was left as it is",
                       {path, SystemError(errno)});
    return false;
  }
  target = resolved;
  return true;
}

}  // namespace

FileRead ReadOpenFile(int fd, const std::string& name, std::string& text, std::string& error) {
  text.clear();
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return FileRead::kRead;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = Said("%1: %2", {name, SystemError(errno)});
      return FileRead::kFailed;
    }
    if (text.size() + static_cast<std::size_t>(n) > kLargestSmallFile) {
      error = Said("%1 is too large (more than %2 MiB)",
                   {name, std::to_string(kLargestSmallFile >> 20)});
      return FileRead::kTooLarge;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

FileRead ReadRegularFile(const std::string& path, std::string& text, std::string& error) {
  text.clear();
  // Non-blocking, so that a FIFO put in the file's place cannot hold the program.
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) return FileRead::kMissing;
    error = Said("%1: %2", {path, SystemError(errno)});
    return FileRead::kFailed;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    error = Said("%1 is not a regular file", {path});
    return FileRead::kNotRegular;
  }
  return ReadOpenFile(fd.get(), path, text, error);
}

bool WriteFileAtomically(const std::string& path, std::string_view text, unsigned mode,
                         std::string& error) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
    error = Said("%1 is not a regular file; it was left as it is", {path});
    return false;
  }
  return ReplaceFile(path, text, mode, error);
}

bool UpdateUserFile(const std::string& path, const FileChange& change, std::string& error,
                    WhenTooLarge tooLarge) {
  if (!MakeFolders(FolderOf(path), error)) return false;
  std::string target;
  if (!FileToChange(path, target, error)) return false;

  const std::string lockPath = target + ".lock";
  const Descriptor lock(
      ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600));
  if (!TakeLock(lock, lockPath, error)) return false;

  // Read under the lock: a change made meanwhile by another program is kept.
  std::string text;
  const FileRead read = ReadRegularFile(target, text, error);
  const bool startAfresh = read == FileRead::kTooLarge && tooLarge == WhenTooLarge::kStartAfresh;
  if (read != FileRead::kRead && read != FileRead::kMissing && !startAfresh) {
    error = Said("%1; it was left as it is", {error});
    return false;
  }
  if (startAfresh) text.clear();
  unsigned mode = kNewUserFileMode;
  if (read == FileRead::kRead) {
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) mode = info.st_mode & 07777;
    // Read-only as the user set it, whoever runs the program (root too).
    const bool readOnly =
        (mode & 0222) == 0 || (::access(target.c_str(), W_OK) != 0 && errno == EACCES);
    if (readOnly) {
      error = Said("%1 is read-only; it was left as it is (make it writable to let it change)",
                   {target});
      return false;
    }
  }
  return ReplaceFile(target, change(text), mode, error);
}

}  // namespace ta
