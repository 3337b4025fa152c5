// What small_files asks of the platform's file system (posix_small_files.cpp or
// win32_small_files.cpp, chosen by the build); the steps of a change of a
// per-user file stay in small_files.cpp, the same on every platform.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ta::file_access {

// What stands at `path` itself (a link is not followed).
enum class Entry { kMissing, kRegular, kLink, kOther };
Entry EntryAt(const std::string& path);

// The folder that holds `path` ("." when it names none).
std::string FolderOf(const std::string& path);

// Creates every missing folder on the way to `folder`, for the user only.
bool MakeFolders(const std::string& folder, std::string& error);

// The file a change of `path` writes: `path` itself, or the target of the
// symbolic link at `path`.
bool FileToChange(const std::string& path, std::string& target, std::string& error);

// The mode a changed file keeps (`mode` is left as it is where files have
// none); false with `error` when the file is read-only as the user set it.
bool KeptMode(const std::string& path, unsigned& mode, std::string& error);

// Writes `text` into a new file beside `path` and renames it over `path`.
bool ReplaceThroughTemporary(const std::string& path, std::string_view text, unsigned mode,
                             std::string& error);

// The lock file that serialises the changes of one file among programs; the
// system drops the lock when the holder ends, however it ends.
class LockFile {
 public:
  enum class Try { kTaken, kHeldElsewhere, kFailed };

  LockFile() = default;
  ~LockFile();
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;

  bool Open(const std::string& path, std::string& error);
  Try TryTake(std::string& error);

 private:
  std::intptr_t handle_ = -1;
  std::string path_;
};

}  // namespace ta::file_access
