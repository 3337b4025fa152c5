#include "base/small_files.h"

#include <chrono>
#include <thread>

#include "base/file_access.h"
#include "base/messages.h"

namespace ta {

namespace {

// How long a change waits for another program's change of the same file.
constexpr std::chrono::seconds kLockWait{10};
constexpr std::chrono::milliseconds kLockRetry{10};
constexpr unsigned kNewUserFileMode = 0644;

// Holds the lock that serialises the changes of one file, waiting at most kLockWait.
bool TakeLock(file_access::LockFile& lock, const std::string& lockPath, std::string& error,
              const std::function<void()>& waiting) {
  if (!lock.Open(lockPath, error)) return false;
  const auto giveUp = std::chrono::steady_clock::now() + kLockWait;
  for (bool told = false;; told = true) {
    switch (lock.TryTake(error)) {
      case file_access::LockFile::Try::kTaken:
        return true;
      case file_access::LockFile::Try::kFailed:
        return false;
      case file_access::LockFile::Try::kHeldElsewhere:
        break;
    }
    if (!told && waiting) waiting();
    if (std::chrono::steady_clock::now() >= giveUp) {
      error = Said("%1 is held by another program; nothing was written", {lockPath});
      return false;
    }
    std::this_thread::sleep_for(kLockRetry);
  }
}

// The mode the file at `path` is written with: `mode` when it is new (or a
// link, which is replaced), its own when it is replaced; false with `error`
// when it is to be left alone.
bool ModeForReplacing(const std::string& path, unsigned& mode, std::string& error) {
  switch (file_access::EntryAt(path)) {
    case file_access::Entry::kMissing:
    case file_access::Entry::kLink:
      return true;
    case file_access::Entry::kRegular:
      return file_access::KeptMode(path, mode, error);
    case file_access::Entry::kOther:
      break;
  }
  error = Said("%1 is not a regular file; it was left as it is", {path});
  return false;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view text, unsigned mode,
                         std::string& error) {
  return ModeForReplacing(path, mode, error) &&
         file_access::ReplaceThroughTemporary(path, text, mode, error);
}

std::string ReplaceProblem(const std::string& path) {
  unsigned mode = 0;
  std::string error;
  return ModeForReplacing(path, mode, error) ? std::string() : error;
}

std::string TooLargeError(const std::string& name) {
  return Said("%1 is too large (more than %2 MiB)",
              {name, std::to_string(kLargestSmallFile >> 20)});
}

bool UpdateUserFile(const std::string& path, const FileChange& change, std::string& error,
                    WhenTooLarge tooLarge, const std::function<void()>& waiting) {
  if (!file_access::MakeFolders(file_access::FolderOf(path), error)) return false;
  std::string target;
  if (!file_access::FileToChange(path, target, error)) return false;

  const std::string lockPath = target + ".lock";
  file_access::LockFile lock;
  if (!TakeLock(lock, lockPath, error, waiting)) return false;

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
  if (read == FileRead::kRead && !file_access::KeptMode(target, mode, error)) return false;
  return file_access::ReplaceThroughTemporary(target, change(text), mode, error);
}

}  // namespace ta
