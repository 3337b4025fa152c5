// What a subcommand found or did, built once as a tree of fields and printed
// either as text for people or as JSON for scripts (cli/output.h).
//
//   Field info = Object({Text("firmware", _("firmware:"), version),
//                        Number("total-charge", _("total:"), 1234, _("yen"))});
//
// Text: "label  value unit  note" lines aligned in columns, an object with a
// label as a heading over its members indented; JSON: members by key, numbers
// as numbers, nothing of the text's labels, units or notes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ta::cli {

// Null, a flag, a whole number or a text.
using FieldValue = std::variant<std::monostate, bool, std::int64_t, std::string>;

enum class FieldKind { kValue, kObject, kList };
// Whether a field is printed as text, as JSON or both.
enum class Audience { kBoth, kText, kJson };

struct Field {
  // The JSON member's name. An object without one gives its members to its
  // parent (a heading in text only); a list's elements have none.
  std::string key;
  // Text: what stands before the value, or the heading of an object; "" for a
  // value on a line of its own (a value that shows as "" prints nothing).
  std::string label;
  FieldKind kind = FieldKind::kValue;
  FieldValue value;
  std::string unit;                  // text: after the value ("yen", "min")
  std::optional<std::string> shown;  // text: in place of the value or the object's members
  std::string note;                  // text: after the value, in a column of its own
  Audience audience = Audience::kBoth;
  std::vector<Field> children;
  // An object's text: its labels, and its values before a note, take at least
  // this many columns. The members of an object under a heading line up with
  // the values of its parent.
  std::size_t labelColumn = 0;
  std::size_t noteColumn = 0;
};

Field Text(std::string key, std::string label, std::string text);
Field Number(std::string key, std::string label, std::int64_t number, std::string unit = {});
Field Flag(std::string key, bool flag, std::string shownWhenSet = {});
Field Null(std::string key, std::string label);
Field Object(std::string key, std::string label, std::vector<Field> children);
Field List(std::string key, std::string label, std::vector<Field> elements);
// A line of text alone, not in the JSON: "stored in the adapter's non-volatile memory".
Field Line(std::string text);
// The field, shown as `shown` in text.
Field Shown(Field field, std::string shown);
// The field in the JSON only.
Field JsonOnly(Field field);

// The one conversion of a value to JSON.
nlohmann::ordered_json JsonOf(const FieldValue& value);

// The result as JSON: an object (or list) of the fields that are not text only.
nlohmann::ordered_json ResultJson(const Field& result);

// A value as the text shows it: "120 yen", "-" for null or an empty text.
std::string ShownValue(const Field& field);

// The result as text, one line per value, each ending in a line break (Output
// makes it printable).
std::string ResultText(const Field& result);

}  // namespace ta::cli
