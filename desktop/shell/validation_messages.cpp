/*
 * Words the input-validation messages by translating a Japanese sentence first and then filling in
 * its numbers, so a translation may place them in another order.
 */
#include "desktop/shell/validation_messages.h"

#include "desktop/host/dialog_host.h"
#include "desktop/shell/text_arguments.h"

namespace ta {

std::string LengthLimitMessage(const DialogHost& host, int limit) {
  // The temporary strings live until the full expression ends, so the views on them stay valid
  // during the call.
  return WithArguments(host.Translate("ValidationMessage", "%1 文字以内で入力してください。"),
                       {std::to_string(limit)});
}

std::string PositiveIntegerMessage(const DialogHost& host) {
  return host.Translate("ValidationMessage", "正の整数を入力してください。");
}

std::string IntegerRangeMessage(const DialogHost& host, long long low, long long high) {
  return WithArguments(
      host.Translate("ValidationMessage", "%1 から %2 までの整数を入力してください。"),
      {std::to_string(low), std::to_string(high)});
}

}  // namespace ta
