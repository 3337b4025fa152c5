/*
 * Builds a tree of fields and renders it in two ways. ResultJson and AddJsonMembers call each
 * other to walk the tree for JSON, skipping kText fields; ResultText uses AppendText, which skips
 * kJson fields and aligns labels, values and notes in columns. A `shown` text changes only the
 * text form, so JSON keeps the real value.
 */
#include "cli/result.h"

#include <algorithm>

#include "cli/display_width.h"

namespace ta::cli {

namespace {

// `value` stays at its first alternative, monostate, which is null in JSON and "-" in text; Null
// relies on this.
Field Named(std::string key, std::string label, FieldKind kind = FieldKind::kValue) {
  Field field;
  field.key = std::move(key);
  field.label = std::move(label);
  field.kind = kind;
  return field;
}

}  // namespace

Field Text(std::string key, std::string label, std::string text) {
  Field field = Named(std::move(key), std::move(label));
  field.value = std::move(text);
  return field;
}

Field Number(std::string key, std::string label, std::int64_t number, std::string unit) {
  Field field = Named(std::move(key), std::move(label));
  field.value = number;
  field.unit = std::move(unit);
  return field;
}

Field Flag(std::string key, bool flag, std::string shownWhenSet) {
  Field field = Named(std::move(key), "");
  field.value = flag;
  // An unset flag gets an empty `shown`, not an absent one: with no label either, its line is left
  // out of the text, while the JSON still has false.
  field.shown = flag ? std::move(shownWhenSet) : std::string();
  return field;
}

Field Null(std::string key, std::string label) {
  return Named(std::move(key), std::move(label));
}

Field Object(std::string key, std::string label, std::vector<Field> children) {
  Field field = Named(std::move(key), std::move(label), FieldKind::kObject);
  field.children = std::move(children);
  return field;
}

Field List(std::string key, std::string label, std::vector<Field> elements) {
  Field field = Named(std::move(key), std::move(label), FieldKind::kList);
  field.children = std::move(elements);
  return field;
}

Field Line(std::string text) {
  Field field;
  field.shown = std::move(text);
  // Without this the line would enter the JSON as a member with an empty name.
  field.audience = Audience::kText;
  return field;
}

// On an object or list this also makes it print as one line, its members left out of the text.
Field Shown(Field field, std::string shown) {
  field.shown = std::move(shown);
  return field;
}

Field JsonOnly(Field field) {
  field.audience = Audience::kJson;
  return field;
}

nlohmann::ordered_json JsonOf(const FieldValue& value) {
  if (const auto* flag = std::get_if<bool>(&value)) return *flag;
  if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return nullptr;
}

namespace {

void AddJsonMembers(const Field& object, nlohmann::ordered_json& into) {
  for (const Field& child : object.children) {
    if (child.audience == Audience::kText) continue;
    // An object without a key is only a grouping for the text, so its members go straight into the
    // parent's JSON object. A key used twice there keeps its first place but takes the later
    // value.
    if (child.kind == FieldKind::kObject && child.key.empty()) {
      AddJsonMembers(child, into);
    } else {
      into[child.key] = ResultJson(child);
    }
  }
}

// A field that prints as one line: a value, or an object or list shown as a whole.
bool IsOneLine(const Field& field) {
  return field.kind == FieldKind::kValue || field.shown.has_value();
}

}  // namespace

std::string ShownValue(const Field& field) {
  // Tested for presence, not content, so an empty `shown` wins over the value. A bool without one
  // ends at the final "-".
  if (field.shown) return *field.shown;
  if (const auto* number = std::get_if<std::int64_t>(&field.value)) {
    return std::to_string(*number) + (field.unit.empty() ? "" : " " + field.unit);
  }
  if (const auto* text = std::get_if<std::string>(&field.value)) {
    // Returns before the unit is added: an empty text is "-" alone.
    if (text->empty()) return "-";
    return *text + (field.unit.empty() ? "" : " " + field.unit);
  }
  return "-";
}

namespace {

// Measures first and prints afterwards, since a line can be padded only when the widest label and
// value of its level are known. `inheritedColumn` carries the parent's label column down.
void AppendText(const Field& object, std::size_t indent, std::size_t inheritedColumn,
                std::string& text) {
  const std::string margin(indent, ' ');
  std::size_t labelColumn = std::max(object.labelColumn, inheritedColumn);
  std::size_t noteColumn = object.noteColumn;
  for (const Field& child : object.children) {
    if (child.audience == Audience::kJson || !IsOneLine(child) || child.label.empty()) continue;
    // The 2 is the gap after the widest label: if "firmware:" is the widest with 9 columns, all
    // values start at column 11.
    labelColumn = std::max(labelColumn, DisplayWidth(child.label) + 2);
  }
  // A loop of its own because it needs the final labelColumn. Only values that have a note count,
  // so a long value without one does not push the notes right.
  for (const Field& child : object.children) {
    if (child.audience == Audience::kJson || !IsOneLine(child) || child.note.empty()) continue;
    noteColumn = std::max(noteColumn, labelColumn + DisplayWidth(ShownValue(child)) + 2);
  }
  for (const Field& child : object.children) {
    if (child.audience == Audience::kJson) continue;
    if (!IsOneLine(child)) {
      if (child.label.empty()) {
        // Without a heading the members stay at this indent and inherit the full column, so they
        // line up with their surroundings.
        AppendText(child, indent, labelColumn, text);
      } else {
        text += margin + child.label + "\n";
        // The deeper indent takes two columns, so the label column gives up two and the values
        // stay in line: 14 becomes 2 + 12. The test keeps the unsigned subtraction from wrapping.
        AppendText(child, indent + 2, labelColumn > 2 ? labelColumn - 2 : 0, text);
      }
      continue;
    }
    const std::string value = ShownValue(child);
    if (child.label.empty()) {
      if (!value.empty()) text += margin + value + "\n";
      continue;
    }
    std::string line = PaddedTo(child.label, labelColumn) + value;
    if (!child.note.empty()) line = PaddedTo(line, noteColumn) + child.note;
    text += margin + line + "\n";
  }
}

}  // namespace

nlohmann::ordered_json ResultJson(const Field& result) {
  switch (result.kind) {
    case FieldKind::kValue:
      return JsonOf(result.value);
    case FieldKind::kObject: {
      nlohmann::ordered_json object = nlohmann::ordered_json::object();
      AddJsonMembers(result, object);
      return object;
    }
    case FieldKind::kList: {
      nlohmann::ordered_json list = nlohmann::ordered_json::array();
      for (const Field& element : result.children) {
        // Elements keep no key, and an object without one stays a separate element here instead of
        // being merged.
        if (element.audience != Audience::kText) list.push_back(ResultJson(element));
      }
      return list;
    }
  }
  return nullptr;
}

std::string ResultText(const Field& result) {
  std::string text;
  // A result that is a single value has no parent to lay it out, so it is printed here without its
  // label or note.
  if (IsOneLine(result)) {
    const std::string value = ShownValue(result);
    return value.empty() ? value : value + "\n";
  }
  AppendText(result, 0, 0, text);
  return text;
}

}  // namespace ta::cli
