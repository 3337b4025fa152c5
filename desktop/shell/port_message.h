// The warning shown when the adapter cannot be reached on the chosen port.
#pragma once

#include <string>
#include <string_view>

namespace ta {

class DialogHost;

// "COMポート", the port number (UTF-8, shown as written), "がオープンできません。"
// in the language `host` speaks; when the port could not be opened for lack
// of permission (`openError` EACCES), a hint about the dialout group follows
// on a line of its own.
std::string PortOpenFailureMessage(const DialogHost& host, std::string_view portNumber,
                                   int openError);

// `text` with its first "%1" replaced by `value` (as a translated text keeps it).
std::string WithArgument(std::string text, std::string_view value);

}  // namespace ta
