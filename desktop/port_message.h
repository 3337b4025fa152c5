// The warning shown when the adapter cannot be reached on the chosen port.
#pragma once

#include <QString>
#include <string_view>

namespace ta {

// "COMポート", the port digit (UTF-8, shown as written), "がオープンできません。";
// when the port could not be opened for lack of permission (`openError`
// EACCES), a hint about the dialout group follows on a line of its own.
QString PortOpenFailureMessage(std::string_view portDigit, int openError);

}  // namespace ta
