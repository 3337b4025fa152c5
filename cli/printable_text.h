// Text from outside (files, arguments, ports.conf, the adapter, USB device
// names) made safe to show on a terminal.
#pragma once

#include <string>
#include <string_view>

namespace ta::cli {

// `text` with every character that is not printable written as an escape:
// TAB, LF and CR as \t \n \r, other control bytes (ESC, NUL, DEL…) and bytes
// that are not UTF-8 as \xHH, the C1 controls as \u0080…\u009F. Printable
// UTF-8 such as Japanese stays as it is, and so does the backslash, so the
// result of a printable text is that text.
std::string PrintableText(std::string_view text);

// The same for a message of several lines: each line made printable, the line
// breaks between them kept.
std::string PrintableLines(std::string_view text);

}  // namespace ta::cli
