// The dialog framework's validation messages, in the language the host speaks.
#pragma once

#include <string>

namespace ta {

class DialogHost;

// "%1 文字以内で入力してください。"
std::string LengthLimitMessage(const DialogHost& host, int limit);
// "正の整数を入力してください。"
std::string PositiveIntegerMessage(const DialogHost& host);
// "%1 から %2 までの整数を入力してください。"
std::string IntegerRangeMessage(const DialogHost& host, long long low, long long high);

}  // namespace ta
