/*
 * Words system error numbers in the user's language from one table, either by number or by finding
 * the English text inside a finished message.
 */
#include "cli/error_text.h"

#include <cerrno>
#include <cstring>

#include "cli/translation.h"

namespace ta::cli {

namespace {

struct KnownError {
  int number;
  const char* text;  // the C library's text (glibc, which mingw's agrees with for these)
};

// N_ only marks the texts for the catalogue; _ looks them up at run time. Order matters to
// WithErrorTextsTranslated: a text that begins with another entry's text has to come before it. If
// ENODEV preceded ENXIO, "No such device or address" would have its first three words replaced and
// the rest left in English.
constexpr KnownError kKnownErrors[] = {
    {EPERM, N_("Operation not permitted")},
    {ENOENT, N_("No such file or directory")},
    {EIO, N_("Input/output error")},
    {ENXIO, N_("No such device or address")},
    {EACCES, N_("Permission denied")},
    {EBUSY, N_("Device or resource busy")},
    {EEXIST, N_("File exists")},
    {ENODEV, N_("No such device")},
    {ENOTDIR, N_("Not a directory")},
    {EISDIR, N_("Is a directory")},
    {EINVAL, N_("Invalid argument")},
    {ENFILE, N_("Too many open files in system")},
    {EMFILE, N_("Too many open files")},
    {ENOTTY, N_("Inappropriate ioctl for device")},
    {EFBIG, N_("File too large")},
    {ENOSPC, N_("No space left on device")},
    {EROFS, N_("Read-only file system")},
    {EPIPE, N_("Broken pipe")},
    {ENAMETOOLONG, N_("File name too long")},
    {ELOOP, N_("Too many levels of symbolic links")},
    {EAGAIN, N_("Resource temporarily unavailable")},
    {EDQUOT, N_("Disk quota exceeded")},
};

}  // namespace

std::string ErrorText(int errorNumber) {
  for (const KnownError& known : kKnownErrors) {
    if (known.number == errorNumber) return _(known.text);
  }
  return std::strerror(errorNumber);
}

std::string WithErrorTextsTranslated(std::string_view message) {
  std::string text(message);
  for (const KnownError& known : kKnownErrors) {
    const std::string translated = _(known.text);
    if (translated == known.text) continue;
    const std::string_view english = known.text;
    // The search resumes behind the inserted translation, so a translation that contains the
    // English text is not replaced again without end.
    for (auto at = text.find(english); at != std::string::npos;
         at = text.find(english, at + translated.size())) {
      text.replace(at, english.size(), translated);
    }
  }
  return text;
}

}  // namespace ta::cli
