/*
 * Converts settings between the operands in AdapterSettings and the user's terms, as the table row
 * directs. The row's kind selects both the member pointer and the variant alternative in use. Call
 * ValueFits before PutValue, whose std::get throws when the alternative is the wrong one.
 */
#include "commands/settings_table.h"

#include <algorithm>

namespace ta {

std::optional<SettingValue> ValueOf(const SettingRow& row, const AdapterSettings& settings) {
  switch (row.kind) {
    case ValueKind::kDigits:
      // The phone book rows leave this pointer null, so of these functions they suit ValueFits
      // alone.
      return settings.*row.text;
    case ValueKind::kWord: {
      const std::int32_t operand = settings.*row.number;
      if (operand < 0 || operand >= row.WordCount()) return std::nullopt;
      return std::string(row.words[static_cast<std::size_t>(operand)]);
    }
    case ValueKind::kNumber: {
      const std::int64_t operand = settings.*row.number;
      // Index 2 of "add-link-threshold" gives 2 * 10 + 60 = 80; the maximum is not checked here.
      return row.operandIsStepIndex ? operand * row.step + row.minimum : operand;
    }
  }
  return std::nullopt;
}

bool ValueFits(const SettingRow& row, const SettingValue& value) {
  const auto* number = std::get_if<std::int64_t>(&value);
  const auto* text = std::get_if<std::string>(&value);
  switch (row.kind) {
    case ValueKind::kDigits:
      // An empty text fits too.
      return text && static_cast<int>(text->size()) <= row.typingLimit &&
             std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; });
    case ValueKind::kWord:
      return text && std::find(row.words.begin(), row.words.begin() + row.WordCount(), *text) !=
                         row.words.begin() + row.WordCount();
    case ValueKind::kNumber:
      // Steps count from the minimum: with 60 and 10, 80 fits and 75 does not.
      return number && *number >= row.minimum && *number <= row.maximum &&
             (*number - row.minimum) % row.step == 0;
  }
  return false;
}

void PutValue(const SettingRow& row, const SettingValue& value, AdapterSettings& settings) {
  switch (row.kind) {
    case ValueKind::kDigits:
      settings.*row.text = std::get<std::string>(value);
      return;
    case ValueKind::kWord: {
      const std::string& word = std::get<std::string>(value);
      // A word not found leaves the operand unchanged.
      for (int i = 0; i < row.WordCount(); ++i) {
        if (row.words[i] == word) settings.*row.number = i;
      }
      return;
    }
    case ValueKind::kNumber: {
      const auto number = std::get<std::int64_t>(value);
      settings.*row.number = static_cast<std::int32_t>(
          row.operandIsStepIndex ? (number - row.minimum) / row.step : number);
      return;
    }
  }
}

}  // namespace ta
