#include "commands/settings_table.h"

#include <algorithm>
#include <charconv>

namespace ta {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  quoted.append(text);
  quoted.push_back('"');
  return quoted;
}

std::string WordList(const SettingSpec& spec) {
  std::string list;
  for (int i = 0; i < spec.WordCount(); ++i) {
    if (i > 0) list.append(i + 1 == spec.WordCount() ? " or " : ", ");
    list.append(spec.words[static_cast<std::size_t>(i)]);
  }
  return list;
}

}  // namespace

std::string RangeText(const SettingSpec& spec) {
  std::string text = std::to_string(spec.minimum) + " to " + std::to_string(spec.maximum);
  if (spec.step != 1) text += " in steps of " + std::to_string(spec.step);
  if (!spec.unit.empty()) text += " (" + std::string(spec.unit) + ")";
  return text;
}

std::string DigitsProblem(const SettingSpec& spec, std::string_view text) {
  const auto other = std::find_if(text.begin(), text.end(), [](char c) { return !IsDigit(c); });
  if (other != text.end()) {
    const bool separatorLike = *other == '/' || *other == '-' || *other == '*' || *other == '#' ||
                               *other == '.' || *other == ' ';
    return separatorLike ? "holds the separator " + Quoted(std::string(1, *other)) +
                               "; only digits are allowed"
                         : "only digits are allowed, not " + Quoted(std::string(1, *other));
  }
  if (static_cast<int>(text.size()) > spec.typingLimit) {
    return "is " + std::to_string(text.size()) + " digits long; at most " +
           std::to_string(spec.typingLimit) + " are allowed";
  }
  return {};
}

std::string ValueProblem(const SettingSpec& spec, const SettingValue& value) {
  const auto* number = std::get_if<std::int64_t>(&value);
  const auto* text = std::get_if<std::string>(&value);
  switch (spec.kind) {
    case ValueKind::kDigits:
      return text ? DigitsProblem(spec, *text) : "must be a text of digits";
    case ValueKind::kWord:
      if (text) {
        for (int i = 0; i < spec.WordCount(); ++i) {
          if (spec.words[i] == *text) return {};
        }
      }
      return "must be " + WordList(spec);
    case ValueKind::kNumber:
      if (!number) return "must be a whole number, " + RangeText(spec);
      if (*number < spec.minimum || *number > spec.maximum ||
          (*number - spec.minimum) % spec.step != 0) {
        return std::to_string(*number) + " is outside " + RangeText(spec);
      }
      return {};
  }
  return {};
}

std::optional<SettingValue> ParseSettingValue(const SettingSpec& spec, std::string_view typed,
                                              std::string& problem) {
  SettingValue value = std::string(typed);
  if (spec.kind == ValueKind::kNumber) {
    std::int64_t number = 0;
    const char* last = typed.data() + typed.size();
    const auto [end, ec] = std::from_chars(typed.data(), last, number);
    if (typed.empty() || !IsDigit(typed.front()) || ec != std::errc() || end != last) {
      problem = Quoted(typed) + " is not a whole number; " + RangeText(spec);
      return std::nullopt;
    }
    value = number;
  }
  problem = ValueProblem(spec, value);
  if (!problem.empty()) return std::nullopt;
  return value;
}

std::optional<SettingValue> ValueOf(const SettingSpec& spec, const AdapterSettings& settings) {
  switch (spec.kind) {
    case ValueKind::kDigits:
      return settings.*spec.text;
    case ValueKind::kWord: {
      const std::int32_t operand = settings.*spec.number;
      if (operand < 0 || operand >= spec.WordCount()) return std::nullopt;
      return std::string(spec.words[static_cast<std::size_t>(operand)]);
    }
    case ValueKind::kNumber: {
      const std::int64_t operand = settings.*spec.number;
      return spec.operandIsStepIndex ? operand * spec.step + spec.minimum : operand;
    }
  }
  return std::nullopt;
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
      settings.*spec.number = static_cast<std::int32_t>(
          spec.operandIsStepIndex ? (number - spec.minimum) / spec.step : number);
      return;
    }
  }
}

std::string ValueText(const SettingValue& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
  return std::get<std::string>(value);
}

}  // namespace ta
