// Lets one copy of a program run per user: a lock file taken with flock() in
// $XDG_RUNTIME_DIR when it is the user's own (else in a private folder under /tmp). The kernel
// drops the lock when the process ends, however it ends, so no crash locks the user out.
#pragma once

#include <QString>

namespace ta {

class SingleInstanceLock {
 public:
  explicit SingleInstanceLock(const QString& programName);
  ~SingleInstanceLock();
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

  // False when another copy holds the lock. When no lock file can be made at
  // all, the program is let run.
  bool Acquired() const { return acquired_; }

  // The folder the lock file lives in.
  static QString LockDirectory();

 private:
  int fd_ = -1;
  bool acquired_ = false;
};

}  // namespace ta
