/*
 * Translates between the operands in AdapterSettings and values in the user's terms, guided by one
 * table row: its kind picks the conversion and its member pointer picks the field. Call ValueFits
 * before PutValue, which does not check ranges and throws if the variant holds the wrong type.
 */
#include "commands/settings_table.h"

#include <algorithm>

namespace ta {

std::optional<SettingValue> ValueOf(const SettingSpec& spec, const AdapterSettings& settings) {
  switch (spec.kind) {
    case ValueKind::kDigits:
      // The phone book's two specs have no member pointer, so they must not be passed here or to
      // PutValue.
      return settings.*spec.text;
    case ValueKind::kWord: {
      const std::int32_t operand = settings.*spec.number;
      // An operand of -1, as for an unnamed discrimination, ends here.
      if (operand < 0 || operand >= spec.WordCount()) return std::nullopt;
      return std::string(spec.words[static_cast<std::size_t>(operand)]);
    }
    case ValueKind::kNumber: {
      const std::int64_t operand = settings.*spec.number;
      // With minimum 60 and step 10, index 3 becomes 90.
      return spec.operandIsStepIndex ? operand * spec.step + spec.minimum : operand;
    }
  }
  return std::nullopt;
}

bool ValueFits(const SettingSpec& spec, const SettingValue& value) {
  const auto* number = std::get_if<std::int64_t>(&value);
  const auto* text = std::get_if<std::string>(&value);
  switch (spec.kind) {
    case ValueKind::kDigits:
      // An empty text fits, so a number can be cleared.
      return text && static_cast<int>(text->size()) <= spec.typingLimit &&
             std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; });
    case ValueKind::kWord:
      // The search stops at WordCount, or an empty text would match the unused slots.
      return text && std::find(spec.words.begin(), spec.words.begin() + spec.WordCount(), *text) !=
                         spec.words.begin() + spec.WordCount();
    case ValueKind::kNumber:
      return number && *number >= spec.minimum && *number <= spec.maximum &&
             (*number - spec.minimum) % spec.step == 0;
  }
  return false;
}

void PutValue(const SettingSpec& spec, const SettingValue& value, AdapterSettings& settings) {
  switch (spec.kind) {
    case ValueKind::kDigits:
      settings.*spec.text = std::get<std::string>(value);
      return;
    case ValueKind::kWord: {
      const std::string& word = std::get<std::string>(value);
      for (int i = 0; i < spec.WordCount(); ++i) {
        if (spec.words[i] == word) settings.*spec.number = i;
      }
      return;
    }
    case ValueKind::kNumber: {
      const auto number = std::get<std::int64_t>(value);
      // The division is exact for a fitting value: (30 - 10) / 10 gives index 2.
      settings.*spec.number = static_cast<std::int32_t>(
          spec.operandIsStepIndex ? (number - spec.minimum) / spec.step : number);
      return;
    }
  }
}

}  // namespace ta
