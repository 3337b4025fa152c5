#include "desktop/qt/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>

namespace ta {

namespace {

// A folder only this user can write to: ours, not a link, mode 0700.
bool IsPrivateFolder(const QByteArray& path) {
  struct stat info {};
  return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
         info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

// The runtime folder the session names, trusted as Qt trusts it: a folder
// owned by this user with mode 0700. Another user could otherwise hold our
// lock in a shared folder and keep the program from starting.
bool IsOwnRuntimeFolder(const QString& path) {
  struct stat info {};
  return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0 &&
         S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 0777) == 0700;
}

}  // namespace

QString SingleInstanceLock::LockDirectory() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (IsOwnRuntimeFolder(runtime)) return runtime;
  return QStringLiteral("/tmp/ta-%1").arg(::getuid());
}

SingleInstanceLock::SingleInstanceLock(const QString& programName) {
  const QString directory = LockDirectory();
  const QByteArray folder = QFile::encodeName(directory);
  if (directory != qEnvironmentVariable("XDG_RUNTIME_DIR")) {
    ::mkdir(folder.constData(), 0700);
    if (!IsPrivateFolder(folder)) {
      acquired_ = true;  // someone else's folder: run unguarded rather than not at all
      return;
    }
  }
  const QByteArray path = folder + '/' + QFile::encodeName(programName) + ".lock";
  fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) {
    acquired_ = true;  // no lock file possible: let the user work
    return;
  }
  acquired_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
}

SingleInstanceLock::~SingleInstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace ta
