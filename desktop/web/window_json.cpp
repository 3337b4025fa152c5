/*
 * Turns dialog templates and message boxes into the JSON text that the page is given to open them.
 * WindowJson writes the window's own members and then one object per control; MessageBoxButtons
 * picks the labels and answers that MessageBoxJson writes out. String values pass through
 * JsonString. The helpers share one convention: a member or element is written with a trailing
 * comma, and Close turns the last comma into the closing bracket.
 */
#include "desktop/web/window_json.h"

#include <cstdio>

#include "desktop/host/radio_group.h"

namespace ta {

namespace {

const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::kPushButton:
      return "button";
    case ControlKind::kStaticText:
      return "label";
    case ControlKind::kField:
      return "field";
    case ControlKind::kGroupBox:
      return "group";
    case ControlKind::kEdit:
      return "edit";
    case ControlKind::kCheckBox:
      return "check";
    case ControlKind::kRadioButton:
      return "radio";
    case ControlKind::kComboBox:
      return "combo";
    case ControlKind::kProgressBar:
      return "progress";
  }
  // Reached only by a value outside the enumerators; with no default label in the switch, a
  // compiler can warn when a new kind is not handled.
  return "label";
}

const char* IconName(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kInformation:
      return "information";
    case MessageIcon::kWarning:
      return "warning";
    case MessageIcon::kQuestion:
      return "question";
    case MessageIcon::kNone:
      break;
  }
  return "";
}

// Centre wins when both bits are set; neither bit means left.
const char* AlignName(unsigned style) {
  if (style & kAlignCenter) return "center";
  if (style & kAlignRight) return "right";
  return "left";
}

// An empty text stays empty and never reaches the lookup.
std::string Looked(std::string_view text, const WindowTextLookup& lookup) {
  return text.empty() ? std::string() : lookup(text);
}

void Member(std::string& json, const char* name, int value) {
  json += '"';
  json += name;
  json += "\":";
  json += std::to_string(value);
  json += ',';
}

void Member(std::string& json, const char* name, bool value) {
  json += '"';
  json += name;
  json += "\":";
  json += value ? "true" : "false";
  json += ',';
}

// A plain const char* would pick the bool overload, as pointer to bool is a built-in conversion
// and string_view a user-defined one. Callers therefore wrap such names in std::string_view, or
// the page would get true instead of the text.
void Member(std::string& json, const char* name, std::string_view value) {
  json += '"';
  json += name;
  json += "\":";
  json += JsonString(value);
  json += ',';
}

// Replaces the trailing comma of the members with `close`.
void Close(std::string& json, char close) {
  // `{"id":1,` becomes `{"id":1}`, while an array left empty has no comma to replace, so `[`
  // becomes `[]`. A comma inside a text is not mistaken for the separator, because a string value
  // ends with its quote.
  if (!json.empty() && json.back() == ',') {
    json.back() = close;
  } else {
    json += close;
  }
}

}  // namespace

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    // Where char is signed, the bytes of a UTF-8 sequence are negative and would pass the test for
    // control characters below; the unsigned value keeps them out.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        json += "\\\"";
        break;
      case '\\':
        json += "\\\\";
        break;
      case '\n':
        json += "\\n";
        break;
      case '\r':
        json += "\\r";
        break;
      case '\t':
        json += "\\t";
        break;
      default:
        if (byte < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
          json += escaped;
        } else {
          json += c;  // UTF-8 passes as it is
        }
    }
  }
  json += '"';
  return json;
}

// Gives one entry per control, so the result shares the template's indexes. With label, radio that
// begins a group, radio, edit, radio that begins a group, it is 0, 1, 1, 0, 2.
std::vector<int> RadioGroups(const DialogTemplate& dialogTemplate) {
  std::vector<int> groups;
  int group = 0;
  for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
    if (dialogTemplate.controls[i].kind != ControlKind::kRadioButton) {
      groups.push_back(0);
      continue;
    }
    if (BeginsRadioGroup(dialogTemplate.controls, i)) ++group;
    groups.push_back(group);
  }
  return groups;
}

std::string WindowJson(const DialogTemplate& dialogTemplate, const WindowTextLookup& lookup) {
  std::string json = "{";
  Member(json, "caption", Looked(dialogTemplate.caption, lookup));
  Member(json, "width", dialogTemplate.width);
  Member(json, "height", dialogTemplate.height);
  Member(json, "closeBox", !(dialogTemplate.style & kNoCloseBox));
  Member(json, "centred", (dialogTemplate.style & kCentred) != 0);
  json += "\"controls\":[";
  const std::vector<int> groups = RadioGroups(dialogTemplate);
  // The array keeps the template's order and leaves no control out; FitTexts addresses the
  // controls by that same index.
  for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
    const ControlTemplate& control = dialogTemplate.controls[i];
    json += '{';
    Member(json, "id", control.id);
    Member(json, "kind", std::string_view(KindName(control.kind)));
    Member(json, "text", Looked(control.text, lookup));
    Member(json, "x", control.rect.x);
    Member(json, "y", control.rect.y);
    Member(json, "width", control.rect.width);
    Member(json, "height", control.rect.height);
    Member(json, "align", std::string_view(AlignName(control.style)));
    Member(json, "vcenter", (control.style & kVCenter) != 0);
    Member(json, "defaultButton", (control.style & kDefaultButton) != 0);
    // The template's flag is the negative one, so a control without it is a tab stop.
    Member(json, "tabStop", (control.style & kNoTabStop) == 0);
    if (control.kind == ControlKind::kEdit) {
      Member(json, "digitsOnly", (control.style & kDigitsOnly) != 0);
      Member(json, "typingLimit", control.typingLimit);
    }
    if (control.kind == ControlKind::kRadioButton) Member(json, "group", groups[i]);
    if (control.kind == ControlKind::kComboBox) {
      json += "\"items\":[";
      for (std::string_view item : control.items) {
        json += JsonString(Looked(item, lookup));
        json += ',';
      }
      Close(json, ']');
      // Close has used up the last comma; this one separates the array from what follows, or is
      // replaced by the control's closing brace.
      json += ',';
    }
    Close(json, '}');
    json += ',';
  }
  Close(json, ']');
  // The controls come last and leave no comma behind, so the brace is simply appended; a member
  // added after them would need a comma first.
  json += '}';
  return json;
}

// These labels follow the language directly and do not go through a text lookup. The order of each
// list is the order in which the buttons are written.
std::vector<MessageButton> MessageBoxButtons(MessageButtons buttons, WindowLanguage language) {
  const bool english = language == WindowLanguage::kEnglish;
  const MessageButton ok{"OK", MessageAnswer::kOk};
  const MessageButton cancel{english ? "Cancel" : "キャンセル", MessageAnswer::kCancel};
  const MessageButton yes{english ? "Yes" : "はい", MessageAnswer::kYes};
  const MessageButton no{english ? "No" : "いいえ", MessageAnswer::kNo};
  switch (buttons) {
    case MessageButtons::kOk:
      return {ok};
    case MessageButtons::kOkCancel:
      return {ok, cancel};
    case MessageButtons::kYesNo:
      return {yes, no};
    case MessageButtons::kYesNoCancel:
      return {yes, no, cancel};
  }
  return {ok};
}

// Caption and text are written as given, with no lookup, so the caller passes them already
// translated.
std::string MessageBoxJson(std::string_view caption, std::string_view text, MessageIcon icon,
                           const std::vector<MessageButton>& buttons) {
  std::string json = "{";
  Member(json, "caption", caption);
  Member(json, "text", text);
  Member(json, "icon", std::string_view(IconName(icon)));
  json += "\"buttons\":[";
  for (const MessageButton& button : buttons) {
    json += '{';
    Member(json, "label", button.label);
    // The answer travels as its number; WebProgramHost casts the id of the page's answer event
    // back to MessageAnswer.
    Member(json, "answer", static_cast<int>(button.answer));
    Close(json, '}');
    json += ',';
  }
  Close(json, ']');
  json += '}';
  return json;
}

}  // namespace ta
