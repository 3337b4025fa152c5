/*
 * Reads regular files and standard input within a size limit, and carries out the single steps of
 * a file change with POSIX calls. Both readers share one loop over an open descriptor, so the type
 * check and the reading concern the same file. In a change, the caller makes the folders, resolves
 * a link, takes the lock, reads, settles the mode and then replaces the file. The lock sits on a
 * separate file because the rename puts a new inode at the path, and a flock on the old one would
 * not hold back a program that opens the new one.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/file_access.h"
#include "base/messages.h"
#include "base/small_files.h"

namespace ta {

namespace {

std::string SystemError(int code) {
  return SystemErrorText(code);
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

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that takes nothing sets no errno, so one is supplied for the caller's message.
      if (n == 0) errno = EIO;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Reads what the open descriptor `fd` holds up to its end; `name` names it in `error`.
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
    // The limit is checked as data arrives, since a pipe has no size to ask for and a file can
    // grow. Exactly 1 MiB passes; one byte more fails, and `text` keeps the part read so far.
    if (text.size() + static_cast<std::size_t>(n) > kLargestSmallFile) {
      error = TooLargeError(name);
      return FileRead::kTooLarge;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

FileRead ReadStandardInput(std::string& text, std::string& error) {
  return ReadOpenFile(STDIN_FILENO, Said("standard input"), text, error);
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

namespace file_access {

Entry EntryAt(const std::string& path) {
  struct stat info {};
  // Any failure of lstat counts as missing, not just ENOENT.
  if (::lstat(path.c_str(), &info) != 0) return Entry::kMissing;
  if (S_ISLNK(info.st_mode)) return Entry::kLink;
  return S_ISREG(info.st_mode) ? Entry::kRegular : Entry::kOther;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool MakeFolders(const std::string& folder, std::string& error) {
  // "/home/u/x" is made as "/home", "/home/u" and "/home/u/x"; starting at 1 skips the empty part
  // before a leading slash.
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

bool FileToChange(const std::string& path, std::string& target, std::string& error) {
  struct stat info {};
  // A missing path is its own target, so that a new file can be made there.
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
    target = path;
    return true;
  }
  char resolved[PATH_MAX];
  // The whole chain of links is resolved, so the rename replaces the real file and the link stays.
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

bool KeptMode(const std::string& path, unsigned& mode, std::string& error) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) mode = info.st_mode & 07777;
  // Read-only as the user set it, whoever runs the program (root too).
  const bool readOnly =
      (mode & 0222) == 0 || (::access(path.c_str(), W_OK) != 0 && errno == EACCES);
  // 0444 shares no bit with 0222 and is refused at once; 0644 does, so there access() decides for
  // this user.
  if (readOnly) {
    error =
        Said("%1 is read-only; it was left as it is (make it writable to let it change)", {path});
    return false;
  }
  return true;
}

bool ReplaceThroughTemporary(const std::string& path, std::string_view text, unsigned mode,
                             std::string& error) {
  // mkstemp fills in the X's in place. The file has to be in the same folder because rename cannot
  // cross file systems.
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    error = Said("%1: %2", {path, SystemError(errno)});
    return false;
  }
  // mkstemp gives the file a private mode, so the wanted one is set here, untouched by the umask.
  // fsync precedes the rename, or a crash could leave the new name on unwritten data.
  bool written =
      ::fchmod(fd, static_cast<mode_t>(mode)) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
  // close may change errno, so the cause of a failed write is kept first.
  const int writeErrno = errno;
  written = ::close(fd) == 0 && written;
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    error = Said("%1: %2", {path, SystemError(written ? errno : writeErrno)});
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

LockFile::~LockFile() {
  // Closing drops the lock. The lock file stays: if it were deleted, one program could lock the
  // removed file while another locks a new one.
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

bool LockFile::Open(const std::string& path, std::string& error) {
  path_ = path;
  // O_CLOEXEC keeps the descriptor from programs started meanwhile, which would otherwise go on
  // holding the lock.
  handle_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
  if (handle_ < 0) {
    // A link would let whoever made it choose the file that is created and locked.
    error = errno == ELOOP ? Said(
                                 "the lock file %1 is a symbolic link, which is refused; remove "
                                 "the link (the lock file is made again when needed)",
                                 {path})
                           : Said("%1: %2", {path, SystemError(errno)});
  }
  return handle_ >= 0;
}

LockFile::Try LockFile::TryTake(std::string& error) {
  if (::flock(static_cast<int>(handle_), LOCK_EX | LOCK_NB) == 0) return Try::kTaken;
  // An interrupted call is reported like a held lock, so the caller's loop tries again.
  if (errno == EWOULDBLOCK || errno == EINTR) return Try::kHeldElsewhere;
  error = Said("%1: %2", {path_, SystemError(errno)});
  return Try::kFailed;
}

}  // namespace file_access

}  // namespace ta
