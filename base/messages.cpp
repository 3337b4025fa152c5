/*
 * Turns fixed English texts and system error numbers into messages in the program's language. Said
 * passes a text through one process-wide translator and then fills in the placeholders, so a
 * translation may put the arguments in another order. SystemErrorText sends the numbers in its
 * table through Said and takes strerror's text for the others. The translator is shared without a
 * lock, so it has to be installed before other threads ask for texts.
 */
#include "base/messages.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace ta {

namespace {

struct KnownError {
  int number;
  const char* text;  // the C library's text (glibc's; mingw's agrees for these)
};

constexpr KnownError kKnownErrors[] = {
    {EPERM, MessageText("Operation not permitted")},
    {ENOENT, MessageText("No such file or directory")},
    {EIO, MessageText("Input/output error")},
    {ENXIO, MessageText("No such device or address")},
    {EACCES, MessageText("Permission denied")},
    {EBUSY, MessageText("Device or resource busy")},
    {EEXIST, MessageText("File exists")},
    {ENODEV, MessageText("No such device")},
    {ENOTDIR, MessageText("Not a directory")},
    {EISDIR, MessageText("Is a directory")},
    {EINVAL, MessageText("Invalid argument")},
    {ENFILE, MessageText("Too many open files in system")},
    {EMFILE, MessageText("Too many open files")},
    {ENOTTY, MessageText("Inappropriate ioctl for device")},
    {EFBIG, MessageText("File too large")},
    {ENOSPC, MessageText("No space left on device")},
    {EROFS, MessageText("Read-only file system")},
    {EPIPE, MessageText("Broken pipe")},
    {ENAMETOOLONG, MessageText("File name too long")},
    {ELOOP, MessageText("Too many levels of symbolic links")},
    {EAGAIN, MessageText("Resource temporarily unavailable")},
#ifdef EDQUOT  // Windows' C library has no disk quota to report
    {EDQUOT, MessageText("Disk quota exceeded")},
#endif
};

// A function-local static is built on first use, so even a text asked for during static
// initialisation finds a valid, empty translator.
MessageTranslator& Translator() {
  static MessageTranslator translator;
  return translator;
}

}  // namespace

void SetMessageTranslator(MessageTranslator translator) {
  Translator() = std::move(translator);
}

std::string SubstituteArguments(std::string_view pattern,
                                std::initializer_list<std::string_view> arguments) {
  const std::vector<std::string_view> given(arguments);
  std::string text;
  text.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
      // With two arguments, %2 gives index 1 and is replaced; %3 gives index 2, fails this test
      // and is copied as it stands.
      if (index < given.size()) {
        text.append(given[index]);
        ++i;
        continue;
      }
    }
    text.push_back(c);
  }
  return text;
}

std::string SystemErrorText(int errorNumber) {
  for (const KnownError& known : kKnownErrors) {
    if (known.number == errorNumber) return Said(known.text);
  }
  return std::strerror(errorNumber);
}

std::string Said(const char* english, std::initializer_list<std::string_view> arguments) {
  const MessageTranslator& translator = Translator();
  // Translation comes before substitution, so the lookup sees the fixed pattern and not a text
  // with paths in it.
  return SubstituteArguments(translator ? translator(english) : std::string_view(english),
                             arguments);
}

}  // namespace ta
