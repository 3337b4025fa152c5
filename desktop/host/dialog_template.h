// A dialog described as data: its caption, size and controls, each control
// with its numeric id, kind, text, place in dialog units and style.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace ta {

// The translation context of every caption, control text and combo item of a
// template: a host shows each through its translation lookup with it, so a
// template marks its Japanese texts TA_TRANSLATE_NOOP("DialogTemplate", …) for
// lupdate. Texts that read the same in every language (COM1, OK) stay unmarked.
inline constexpr char kTemplateTextContext[] = "DialogTemplate";

// Marks a text for the translation without translating it here (lupdate knows
// it as QT_TRANSLATE_NOOP); whoever shows the text looks it up.
#define TA_TRANSLATE_NOOP(context, text) text

// Controls without an id of their own (labels, group boxes).
inline constexpr int kNoControlId = -1;
// The ids the dialog framework gives the OK and Cancel buttons.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

enum class ControlKind {
  kPushButton,
  kStaticText,
  kField,  // read-only text with a sunken edge, vertically centred
  kGroupBox,
  kEdit,
  kCheckBox,
  kRadioButton,
  kComboBox,     // drop-down list
  kProgressBar,  // a bar without a percentage text
};

// Style bits of a control.
enum ControlStyle : unsigned {
  kStyleNone = 0,
  kDefaultButton = 1u << 0,
  kGroupStart = 1u << 1,  // a radio button that begins a new group
  kDigitsOnly = 1u << 2,
  kAlignCenter = 1u << 3,
  kAlignRight = 1u << 4,
  kVCenter = 1u << 5,
  kNoTabStop = 1u << 6,
};

struct DialogRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct ControlTemplate {
  int id = kNoControlId;
  ControlKind kind = ControlKind::kStaticText;
  std::string_view text;  // UTF-8; "\n" breaks a line
  DialogRect rect;
  unsigned style = kStyleNone;
  int typingLimit = 0;                  // edits: characters the user may type, 0 for no limit
  std::vector<std::string_view> items;  // combo boxes: the list, in order
};

// One maker per kind of control, so that a template reads like a resource script.
inline ControlTemplate PushButton(int id, std::string_view text, DialogRect rect,
                                  unsigned style = kStyleNone) {
  return {id, ControlKind::kPushButton, text, rect, style, 0, {}};
}
inline ControlTemplate StaticText(std::string_view text, DialogRect rect,
                                  unsigned style = kStyleNone, int id = kNoControlId) {
  return {id, ControlKind::kStaticText, text, rect, style, 0, {}};
}
inline ControlTemplate Field(int id, std::string_view text, DialogRect rect,
                             unsigned style = kStyleNone) {
  return {id, ControlKind::kField, text, rect, style, 0, {}};
}
inline ControlTemplate GroupBox(std::string_view text, DialogRect rect) {
  return {kNoControlId, ControlKind::kGroupBox, text, rect, kStyleNone, 0, {}};
}
inline ControlTemplate Edit(int id, DialogRect rect, int typingLimit,
                            unsigned style = kDigitsOnly) {
  return {id, ControlKind::kEdit, {}, rect, style, typingLimit, {}};
}
inline ControlTemplate CheckBox(int id, std::string_view text, DialogRect rect,
                                unsigned style = kStyleNone) {
  return {id, ControlKind::kCheckBox, text, rect, style, 0, {}};
}
inline ControlTemplate RadioButton(int id, std::string_view text, DialogRect rect,
                                   unsigned style = kStyleNone) {
  return {id, ControlKind::kRadioButton, text, rect, style, 0, {}};
}
inline ControlTemplate ComboBox(int id, DialogRect rect, std::vector<std::string_view> items,
                                unsigned style = kStyleNone) {
  return {id, ControlKind::kComboBox, {}, rect, style, 0, std::move(items)};
}
inline ControlTemplate ProgressBar(int id, DialogRect rect) {
  return {id, ControlKind::kProgressBar, {}, rect, kStyleNone, 0, {}};
}

// Window style bits of a dialog.
enum DialogStyle : unsigned {
  kDialogPlain = 0,
  kNoCloseBox = 1u << 0,  // a title bar without system menu or close box
  kCentred = 1u << 1,     // centred on the screen
};

struct DialogTemplate {
  int resourceId = 0;
  std::string_view caption;
  int width = 0;  // client area, dialog units
  int height = 0;
  unsigned style = kDialogPlain;
  std::vector<ControlTemplate> controls;  // in tab order
};

}  // namespace ta
