// The small files the programs read and write: ports.conf and the other
// per-user files, a settings backup, a firmware image. Regular files only, at
// most 1 MiB, replaced atomically. The file system's side of it is the
// platform's (base/file_access.h).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace ta {

inline constexpr std::size_t kLargestSmallFile = std::size_t{1} << 20;

enum class FileRead { kRead, kMissing, kNotRegular, kTooLarge, kFailed };

// Reads a small file, but only a regular one: a FIFO, device or directory put
// in its place is neither read nor waited on. `error` says why on failure.
FileRead ReadRegularFile(const std::string& path, std::string& text, std::string& error);

// Reads standard input up to its end, byte for byte, with the same limit of
// kLargestSmallFile bytes.
FileRead ReadStandardInput(std::string& text, std::string& error);

// "`name` is too large (more than 1 MiB)".
std::string TooLargeError(const std::string& name);

// Replaces `path` with `text` through a temporary file in the same folder and
// a rename. The folder must exist: a mistyped folder is the user's to create.
// A new file gets `mode`; a file replaced keeps its own. A symbolic link at
// `path` is replaced, not followed; any other file that is not regular, and a
// read-only file (someone's kept copy), are left alone. False with `error` set.
bool WriteFileAtomically(const std::string& path, std::string_view text, unsigned mode,
                         std::string& error);

// Why WriteFileAtomically would leave `path` alone, or "": for a caller that
// refuses before it does the work of making the text.
std::string ReplaceProblem(const std::string& path);

// What to do with a per-user file that has grown beyond kLargestSmallFile.
enum class WhenTooLarge {
  kRefuse,       // a file the user keeps: leave it alone
  kStartAfresh,  // a cache: losing it costs nothing but time
};

// Changes one of the programs' own per-user files (ports.conf, tactl's speed
// memory): `change` gets the file's text ("" when it does not exist yet) and
// gives the new text. Done under a lock (`path` + ".lock", flock), re-reading
// the file inside it, so that programs changing the file at the same time all
// keep their change. Missing folders are created (user-only). A symbolic link
// is written through to its target, as editors do; the file keeps its mode
// (a new one gets 0644); a read-only file is refused rather than replaced.
// False with `error` set; the file is then as it was. While another program
// holds the lock, the change waits for it (10 s at most), and `waiting` is
// called once when the wait begins.
using FileChange = std::function<std::string(std::string_view current)>;
bool UpdateUserFile(const std::string& path, const FileChange& change, std::string& error,
                    WhenTooLarge tooLarge = WhenTooLarge::kRefuse,
                    const std::function<void()>& waiting = {});

}  // namespace ta
