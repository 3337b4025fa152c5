/*
 * Turns typed text into checked setting values and back into text, with a translated reason for
 * what does not fit. ParseSettingValue converts by the row's kind and hands the result to
 * ValueProblem. That asks ValueFits first and only on a refusal picks the wording, from
 * DigitsProblem, WordList or RangeText. Callers take an empty reason as a fit, so a new check has
 * to return text to have an effect. Nothing is kept between calls.
 */
#include "cli/setting_values.h"

#include <algorithm>
#include <charconv>

#include "cli/printable_text.h"
#include "cli/translation.h"

namespace ta::cli {

namespace {

// The ten full-width digits follow one another from here, so a code less this one is the digit's
// value.
constexpr char32_t kFullWidthZero = 0xFF10;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string Quoted(std::string_view text) {
  return "\"" + OutsideExcerpt(text) + "\"";
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::string RangeText(const SettingRow& row) {
  const std::string unit = row.unit.empty() ? "" : " " + std::string(row.unit);
  if (row.step == 1) return Tr("%1 to %2%3", row.minimum, row.maximum, unit);
  return Tr("%1 to %2%3 in steps of %4", row.minimum, row.maximum, unit, row.step);
}

std::string WordList(const std::vector<std::string_view>& words) {
  std::string list;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i == 0) {
      list = words[i];
    } else if (i + 1 == words.size()) {
      // Three words grow as "a", "a, b", "a, b or c"; a single word stays alone and no words give
      // "".
      list = Tr("%1 or %2", list, words[i]);
    } else {
      list = Tr("%1, %2", list, words[i]);
    }
  }
  return list;
}

std::string WordList(const SettingRow& row) {
  // Only the first WordCount() entries are offered; whatever follows them in row.words stays out
  // of the message.
  return WordList(
      std::vector<std::string_view>(row.words.begin(), row.words.begin() + row.WordCount()));
}

std::string DigitsProblem(const SettingRow& row, std::string_view text) {
  // The first character that is not a digit decides the message, before the length is looked at:
  // "12-34" is told about its separator even when it is also too long.
  const auto other = std::find_if(text.begin(), text.end(), [](char c) { return !IsDigit(c); });
  if (other != text.end()) {
    const std::string_view rest = text.substr(static_cast<std::size_t>(other - text.begin()));
    const auto character = FirstCharacter(rest);
    // Beyond ASCII, the character is named whole, not by its first byte.
    if (character && character->code >= 0x80) {
      const std::string shown = Quoted(rest.substr(0, character->length));
      const char32_t code = character->code;
      // For U+FF13, 0xFF13 - 0xFF10 is 3, and '0' + 3 gives the '3' to type instead.
      if (code >= kFullWidthZero && code <= kFullWidthZero + 9) {
        return Tr("holds the full-width digit %1 (%2); type the digit %3 instead", shown,
                  CodePointName(code),
                  std::string(1, static_cast<char>('0' + (code - kFullWidthZero))));
      }
      return Tr("only digits are allowed, not %1 (%2)", shown, CodePointName(code));
    }
    const bool separatorLike = *other == '/' || *other == '-' || *other == '*' || *other == '#' ||
                               *other == '.' || *other == ' ';
    const std::string shown = Quoted(std::string(1, *other));
    return separatorLike ? Tr("holds the separator %1; only digits are allowed", shown)
                         : Tr("only digits are allowed, not %1", shown);
  }
  // Only ASCII digits are left here, so the size in bytes is the number of digits. A text of
  // exactly typingLimit digits passes.
  if (static_cast<int>(text.size()) > row.typingLimit) {
    return Tr("is %1 digits long; at most %2 are allowed", text.size(), row.typingLimit);
  }
  return {};
}

std::string ValueProblem(const SettingRow& row, const SettingValue& value) {
  if (ValueFits(row, value)) return {};
  const auto* number = std::get_if<std::int64_t>(&value);
  const auto* text = std::get_if<std::string>(&value);
  switch (row.kind) {
    case ValueKind::kDigits:
      return text ? DigitsProblem(row, *text) : _("must be a text of digits");
    case ValueKind::kWord:
      return Tr("must be %1", WordList(row));
    case ValueKind::kNumber:
      return number ? Tr("%1 is outside %2", *number, RangeText(row))
                    : Tr("must be a whole number, %1", RangeText(row));
  }
  return {};
}

std::optional<SettingValue> ParseSettingValue(const SettingRow& row, std::string_view typed,
                                              std::string& problem) {
  // Words and digits are kept exactly as typed, spaces included; only a number is trimmed.
  SettingValue value = std::string(typed);
  if (row.kind == ValueKind::kNumber) {
    const std::string_view text = Trimmed(typed);
    std::int64_t number = 0;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, number);
    // The empty test comes first because front() needs a character. The digit test refuses "-5",
    // which from_chars would take, and ec catches a number too large for 64 bits.
    if (text.empty() || !IsDigit(text.front()) || ec != std::errc()) {
      problem = Tr("%1 is not a whole number; %2", Quoted(typed), RangeText(row));
      return std::nullopt;
    }
    // What follows the digits may only be the unit show prints: "5 min", "5min".
    const std::string_view unit = Trimmed(std::string_view(end, last - end));
    // "5.5" stops at ".5", which does not look like a unit, so the whole text is called no whole
    // number. "5 s" for a setting in min is told about the unit instead.
    if (!unit.empty() && unit != row.unit) {
      const bool unitLike = unit.front() == '%' || (unit.front() >= 'a' && unit.front() <= 'z') ||
                            (unit.front() >= 'A' && unit.front() <= 'Z');
      problem =
          !unitLike || row.unit.empty()
              ? Tr("%1 is not a whole number; %2", Quoted(typed), RangeText(row))
              : Tr("%1: the unit is %2, not %3", Quoted(typed), row.unit, OutsideExcerpt(unit));
      return std::nullopt;
    }
    value = number;
  }
  // Until here only the form was checked; whether the value fits the row is asked now. On success
  // this also empties `problem`, so an older message does not stay in it.
  problem = ValueProblem(row, value);
  if (!problem.empty()) return std::nullopt;
  return value;
}

std::string ValueText(const SettingValue& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
  return std::get<std::string>(value);
}

std::string ValueWithUnit(const SettingRow& row, const SettingValue& value) {
  if (row.unit.empty() || !std::holds_alternative<std::int64_t>(value)) return ValueText(value);
  return ValueText(value) + " " + std::string(row.unit);
}

}  // namespace ta::cli
