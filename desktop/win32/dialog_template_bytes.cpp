/*
 * Serialises a dialog template into the bytes the Win32 dialog manager reads: a header, then one
 * record for each control in template order. BuildDialogTemplateBytes asks the helpers for a
 * control's style bits, class and group start, and TemplateWriter appends the fields to one
 * growing buffer. The fields carry no names or offsets, so the order of the writer calls is the
 * format itself. Texts go through the caller's lookup before they become UTF-16, and nothing is
 * kept from one call to the next.
 */
#include "desktop/win32/dialog_template_bytes.h"

#include "desktop/host/radio_group.h"
#include "desktop/win32/utf16_text.h"

namespace ta {

namespace {

// Window styles (winuser.h).
constexpr std::uint32_t kWsPopup = 0x80000000;
constexpr std::uint32_t kWsChild = 0x40000000;
constexpr std::uint32_t kWsVisible = 0x10000000;
constexpr std::uint32_t kWsCaption = 0x00C00000;
constexpr std::uint32_t kWsVScroll = 0x00200000;
constexpr std::uint32_t kWsSysMenu = 0x00080000;
constexpr std::uint32_t kWsGroup = 0x00020000;
constexpr std::uint32_t kWsTabStop = 0x00010000;
constexpr std::uint32_t kWsExClientEdge = 0x00000200;
constexpr std::uint32_t kWsExStaticEdge = 0x00020000;
// Dialog styles. DS_SETFONT alone: DS_FIXEDSYS or DS_SHELLFONT would replace our face.
constexpr std::uint32_t kDsSetFont = 0x0040;
constexpr std::uint32_t kDsModalFrame = 0x0080;
constexpr std::uint32_t kDsCenter = 0x0800;
// Control styles.
constexpr std::uint32_t kBsDefPushButton = 0x1;
constexpr std::uint32_t kBsAutoCheckBox = 0x3;
constexpr std::uint32_t kBsGroupBox = 0x7;
constexpr std::uint32_t kBsAutoRadioButton = 0x9;
constexpr std::uint32_t kEsAutoHScroll = 0x0080;
constexpr std::uint32_t kEsNumber = 0x2000;
constexpr std::uint32_t kSsCenter = 0x1;
constexpr std::uint32_t kSsRight = 0x2;
constexpr std::uint32_t kSsNoPrefix = 0x80;
constexpr std::uint32_t kSsCenterImage = 0x200;
constexpr std::uint32_t kCbsDropDownList = 0x3;
// The predefined classes' atoms.
constexpr std::uint16_t kButtonAtom = 0x0080;
constexpr std::uint16_t kEditAtom = 0x0081;
constexpr std::uint16_t kStaticAtom = 0x0082;
constexpr std::uint16_t kComboBoxAtom = 0x0085;
constexpr char16_t kProgressClass[] = u"msctls_progress32";

constexpr std::uint16_t kNormalWeight = 400;  // FW_NORMAL
constexpr std::uint8_t kDefaultCharset = 1;   // DEFAULT_CHARSET

// Alignment is counted from the first byte written, so one writer must hold the whole template
// from its header on.
class TemplateWriter {
 public:
  // Low byte first, whatever the build machine's own byte order: 0x0080 is written as 80 00.
  void Word(std::uint16_t value) {
    bytes_.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
  }
  // Low word first, so 0x40010000 is written as 00 00 01 40.
  void Dword(std::uint32_t value) {
    Word(static_cast<std::uint16_t>(value & 0xFFFF));
    Word(static_cast<std::uint16_t>(value >> 16));
  }
  // Negative coordinates keep their two's complement form: -1 is written as FF FF. A value must
  // fit in 16 bits, as the bits above are dropped.
  void Short(int value) { Word(static_cast<std::uint16_t>(static_cast<std::int16_t>(value))); }
  void Byte(std::uint8_t value) { bytes_.push_back(value); }
  // A zero-terminated UTF-16 string (also the empty "no menu, no class" field).
  void Text(std::u16string_view text) {
    for (char16_t unit : text) Word(static_cast<std::uint16_t>(unit));
    Word(0);
  }
  // 0xFFFF and an atom: a predefined class.
  void Atom(std::uint16_t atom) {
    Word(0xFFFF);
    Word(atom);
  }
  // Zero bytes up to the next multiple of four: a size of 70 grows to 72, and a size of 72 stays.
  void AlignToDword() {
    while (bytes_.size() % 4 != 0) bytes_.push_back(0);
  }
  // Moves the buffer out, so this is the last call on a writer.
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// An empty text skips the lookup and leaves just the terminating zero in the record.
std::u16string TextOf(std::string_view text, const TemplateTextLookup& lookup) {
  if (text.empty()) return {};
  return Utf16FromUtf8(lookup(text));
}

// Centring wins when both flags are set; with neither, 0 means left-aligned.
std::uint32_t StaticAlignment(unsigned style) {
  if (style & kAlignCenter) return kSsCenter;
  if (style & kAlignRight) return kSsRight;
  return 0;
}

bool TakesFocus(ControlKind kind) {
  switch (kind) {
    case ControlKind::kPushButton:
    case ControlKind::kEdit:
    case ControlKind::kCheckBox:
    case ControlKind::kRadioButton:
    case ControlKind::kComboBox:
      return true;
    default:
      return false;
  }
}

// What a kind adds to the child and visible bits that all controls get.
struct ItemClass {
  std::uint32_t style = 0;
  std::uint32_t extendedStyle = 0;
};

// A flag in control.style counts just for the kinds that read it here: kDefaultButton for push
// buttons, kDigitsOnly for edits, kVCenter for static texts. Labels and fields get kSsNoPrefix, so
// an ampersand in their text is shown and not taken as a shortcut mark.
ItemClass KindStyle(const ControlTemplate& control) {
  switch (control.kind) {
    case ControlKind::kPushButton:
      return {(control.style & kDefaultButton) ? kBsDefPushButton : 0u, 0};
    case ControlKind::kStaticText:
      return {StaticAlignment(control.style) | kSsNoPrefix |
                  ((control.style & kVCenter) ? kSsCenterImage : 0u),
              0};
    case ControlKind::kField:
      return {StaticAlignment(control.style) | kSsNoPrefix | kSsCenterImage, kWsExStaticEdge};
    case ControlKind::kGroupBox:
      return {kBsGroupBox, 0};
    case ControlKind::kEdit:
      return {kEsAutoHScroll | ((control.style & kDigitsOnly) ? kEsNumber : 0u), kWsExClientEdge};
    case ControlKind::kCheckBox:
      return {kBsAutoCheckBox, 0};
    case ControlKind::kRadioButton:
      return {kBsAutoRadioButton, 0};
    // The scroll bar belongs to the drop-down list, for when it has more items than fit its
    // height.
    case ControlKind::kComboBox:
      return {kCbsDropDownList | kWsVScroll, 0};
    case ControlKind::kProgressBar:
      return {0, 0};
  }
  return {};
}

// Must agree with KindStyle: push buttons, group boxes, check boxes and radio buttons share one
// class, and their style bits alone tell them apart.
void WriteClass(TemplateWriter& writer, ControlKind kind) {
  switch (kind) {
    case ControlKind::kPushButton:
    case ControlKind::kGroupBox:
    case ControlKind::kCheckBox:
    case ControlKind::kRadioButton:
      writer.Atom(kButtonAtom);
      return;
    case ControlKind::kEdit:
      writer.Atom(kEditAtom);
      return;
    case ControlKind::kStaticText:
    case ControlKind::kField:
      writer.Atom(kStaticAtom);
      return;
    case ControlKind::kComboBox:
      writer.Atom(kComboBoxAtom);
      return;
    // This class has no predefined atom, so it goes in by name; it must be registered before the
    // dialog is created.
    case ControlKind::kProgressBar:
      writer.Text(kProgressClass);
      return;
  }
}

// The dialog manager reads each WS_GROUP as the start of the next group: one
// at each radio group the host's rule begins, and one on the control after a
// group's last button, which ends it.
bool StartsGroup(const std::vector<ControlTemplate>& controls, std::size_t index) {
  // Testing index 0 first also keeps the look at index - 1 below inside the vector. With a label,
  // two radio buttons of one group and a push button, groups start at 0, 1 and 3.
  if (index == 0 || BeginsRadioGroup(controls, index)) return true;
  return controls[index].kind != ControlKind::kRadioButton &&
         controls[index - 1].kind == ControlKind::kRadioButton;
}

}  // namespace

// Win32DialogWindow::FirstTabStop asks this too, so the template and the first focus agree on what
// a tab stop is.
bool IsTabStop(const ControlTemplate& control) {
  return TakesFocus(control.kind) && !(control.style & kNoTabStop);
}

std::u16string_view DialogFaceFor(WindowLanguage language) {
  return language == WindowLanguage::kEnglish ? kEnglishDialogFace : kJapaneseDialogFace;
}

std::vector<std::uint8_t> BuildDialogTemplateBytes(const DialogTemplate& dialogTemplate,
                                                   const TemplateTextLookup& lookup,
                                                   std::u16string_view face) {
  TemplateWriter writer;
  // kDsSetFont promises the font fields after the caption; without it the dialog manager would
  // take those bytes for the first control.
  std::uint32_t style = kWsPopup | kWsCaption | kDsModalFrame | kDsSetFont;
  if (!(dialogTemplate.style & kNoCloseBox)) style |= kWsSysMenu;
  if (dialogTemplate.style & kCentred) style |= kDsCenter;

  writer.Word(1);       // dlgVer
  writer.Word(0xFFFF);  // signature: the extended template
  writer.Dword(0);      // helpID
  writer.Dword(0);      // exStyle
  writer.Dword(style);
  // Must equal the number of records the loop below writes.
  writer.Word(static_cast<std::uint16_t>(dialogTemplate.controls.size()));
  // The position stays 0, 0: either kDsCenter places the dialog, or CentreWindow moves it after
  // creation.
  writer.Short(0);
  writer.Short(0);
  writer.Short(dialogTemplate.width);
  writer.Short(dialogTemplate.height);
  writer.Text(u"");  // no menu
  writer.Text(u"");  // the dialog class
  writer.Text(TextOf(dialogTemplate.caption, lookup));
  // Size, weight, italic, charset and face, in this order, are the font fields that kDsSetFont
  // announces.
  writer.Word(kDialogFontPoints);
  writer.Word(kNormalWeight);
  writer.Byte(0);  // not italic
  writer.Byte(kDefaultCharset);
  writer.Text(face);

  const auto& controls = dialogTemplate.controls;
  for (std::size_t index = 0; index < controls.size(); ++index) {
    const ControlTemplate& control = controls[index];
    const ItemClass kind = KindStyle(control);
    std::uint32_t itemStyle = kWsChild | kWsVisible | kind.style;
    if (IsTabStop(control)) itemStyle |= kWsTabStop;
    if (StartsGroup(controls, index)) itemStyle |= kWsGroup;

    // Texts end at any even offset, while a record must start on a multiple of four. A record that
    // ends at byte 90 is followed by two zero bytes, and the next starts at 92.
    writer.AlignToDword();
    writer.Dword(0);  // helpID
    writer.Dword(kind.extendedStyle);
    writer.Dword(itemStyle);
    writer.Short(control.rect.x);
    writer.Short(control.rect.y);
    writer.Short(control.rect.width);
    writer.Short(control.rect.height);
    // The extended format has 32 bits for the id, so an id of -1 is written as 0xFFFFFFFF.
    writer.Dword(static_cast<std::uint32_t>(control.id));
    WriteClass(writer, control.kind);
    writer.Text(TextOf(control.text, lookup));
    writer.Word(0);  // no creation data
  }
  return writer.Take();
}

}  // namespace ta
