/*
 * Checks the binary dialog template made by BuildDialogTemplateBytes by decoding it again and
 * comparing the fields with the DialogTemplate it came from. Reader walks the bytes with one
 * moving position, and Decode calls it in the exact order of the format, so a single field of the
 * wrong size shifts what follows and shows up as a failure. The tests then look at the header, the
 * font face, each control, the group starts, and the padding between items. Most use the EveryKind
 * dialog with Bracketed as its translation, so that a looked-up text is recognisable.
 */
#include "desktop/win32/dialog_template_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace ta {
namespace {

// The documented values (winuser.h, commctrl.h), written out independently
// of the builder's own.
constexpr std::uint32_t WS_POPUP = 0x80000000, WS_CHILD = 0x40000000, WS_VISIBLE = 0x10000000,
                        WS_CAPTION = 0x00C00000, WS_VSCROLL = 0x00200000, WS_SYSMENU = 0x00080000,
                        WS_GROUP = 0x00020000, WS_TABSTOP = 0x00010000;
constexpr std::uint32_t WS_EX_CLIENTEDGE = 0x200, WS_EX_STATICEDGE = 0x20000;
constexpr std::uint32_t DS_SETFONT = 0x40, DS_MODALFRAME = 0x80, DS_CENTER = 0x800,
                        DS_FIXEDSYS = 0x8;
constexpr std::uint32_t BS_DEFPUSHBUTTON = 1, BS_AUTOCHECKBOX = 3, BS_GROUPBOX = 7,
                        BS_AUTORADIOBUTTON = 9;
constexpr std::uint32_t ES_AUTOHSCROLL = 0x80, ES_NUMBER = 0x2000;
constexpr std::uint32_t SS_CENTER = 1, SS_RIGHT = 2, SS_NOPREFIX = 0x80, SS_CENTERIMAGE = 0x200;
constexpr std::uint32_t CBS_DROPDOWNLIST = 3;

using ClassName = std::variant<std::uint16_t, std::u16string>;  // an atom or a name

// One control as read back. The two variants keep an atom or ordinal apart from a text, so
// comparing them also checks which form was written.
struct DecodedItem {
  std::uint32_t extendedStyle = 0;
  std::uint32_t style = 0;
  DialogRect rect;
  std::uint32_t id = 0;
  ClassName windowClass;
  ClassName title;  // a text, or a resource's ordinal
};

struct DecodedDialog {
  std::uint16_t version = 0;
  std::uint16_t signature = 0;
  std::uint32_t style = 0;
  int width = 0;
  int height = 0;
  std::u16string caption;
  std::uint16_t points = 0;
  std::uint16_t weight = 0;
  std::u16string face;
  std::vector<DecodedItem> items;
};

// Reads a DLGTEMPLATEEX the way the dialog manager does; a read past the end fails the test.
class Reader {
 public:
  // Keeps a reference, not a copy: the vector must outlive the reader.
  explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  // Little-endian, low byte first. Past the end it records a failure and returns 0 without moving,
  // which also ends the loop in Text instead of letting it run on.
  std::uint16_t Word() {
    EXPECT_LE(at_ + 2, bytes_.size()) << "read past the end";
    if (at_ + 2 > bytes_.size()) return 0;
    const auto value = static_cast<std::uint16_t>(bytes_[at_] | bytes_[at_ + 1] << 8);
    at_ += 2;
    return value;
  }
  std::uint32_t Dword() {
    // Read in a statement of its own because the operands of | have no fixed order of evaluation;
    // with both calls in one expression the halves could be swapped.
    const std::uint32_t low = Word();
    return low | static_cast<std::uint32_t>(Word()) << 16;
  }
  // Coordinates are signed 16-bit values, so 0xFFFF reads as -1, not 65535.
  int Short() { return static_cast<std::int16_t>(Word()); }
  std::uint8_t Byte() { return at_ < bytes_.size() ? bytes_[at_++] : 0; }
  std::u16string Text() {
    std::u16string text;
    // The closing zero is consumed but not stored. An empty text therefore still takes up one
    // word.
    for (std::uint16_t unit = Word(); unit != 0; unit = Word()) text.push_back(unit);
    return text;
  }
  ClassName ClassOrAtom() {
    // The word 0xFFFF announces that the next word is an atom or ordinal. Anything else is the
    // first unit of a text and must stay unread here, so the bytes are only peeked at. A lone zero
    // word comes back as an empty text.
    if (bytes_.size() >= at_ + 2 && bytes_[at_] == 0xFF && bytes_[at_ + 1] == 0xFF) {
      Word();
      return Word();
    }
    return Text();
  }
  // Up to the next DWORD boundary, where the dialog manager reads the next item:
  // zeros only. An item written unpadded after an odd-length text is read from
  // there all the same, two bytes into itself, and its fields come out wrong.
  void SkipPadding() {
    // The position counts from the start of the template, so a position of 38 skips two bytes and
    // one of 36 skips none.
    for (; at_ % 4 != 0 && at_ < bytes_.size(); ++at_) {
      EXPECT_EQ(bytes_[at_], 0) << "padding byte at " << at_;
    }
  }
  bool AtEnd() const { return at_ >= bytes_.size(); }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t at_ = 0;
};

// Uses EXPECT throughout, since the ASSERT macros need a function returning void. Decoding thus
// goes on after a mismatch, and the first failure reported is usually the one to look at.
DecodedDialog Decode(const std::vector<std::uint8_t>& bytes) {
  Reader reader(bytes);
  DecodedDialog dialog;
  dialog.version = reader.Word();
  dialog.signature = reader.Word();
  reader.Dword();  // helpID
  reader.Dword();  // exStyle
  dialog.style = reader.Dword();
  const int count = reader.Word();
  // The dialog's x and y, read only to reach the size behind them.
  reader.Short();
  reader.Short();
  dialog.width = reader.Short();
  dialog.height = reader.Short();
  EXPECT_EQ(reader.ClassOrAtom(), ClassName(u"")) << "menu";
  EXPECT_EQ(reader.ClassOrAtom(), ClassName(u"")) << "class";
  dialog.caption = reader.Text();
  // The font fields exist only when this style bit is set. Reading them without it would eat into
  // the first item.
  if (dialog.style & DS_SETFONT) {
    dialog.points = reader.Word();
    dialog.weight = reader.Word();
    // Italic and character set, one byte each; together they keep the face on a word boundary.
    reader.Byte();
    reader.Byte();
    dialog.face = reader.Text();
  }
  for (int i = 0; i < count; ++i) {
    // Needed before the first item as well, as the caption and face before it vary in length.
    reader.SkipPadding();
    DecodedItem item;
    reader.Dword();  // helpID
    item.extendedStyle = reader.Dword();
    item.style = reader.Dword();
    item.rect.x = reader.Short();
    item.rect.y = reader.Short();
    item.rect.width = reader.Short();
    item.rect.height = reader.Short();
    item.id = reader.Dword();
    item.windowClass = reader.ClassOrAtom();
    item.title = reader.ClassOrAtom();
    EXPECT_EQ(reader.Word(), 0) << "no creation data";
    dialog.items.push_back(item);
  }
  // Together with the check in Word this ties the item count to the data: a count too low leaves
  // bytes over, one too high reads past the end.
  EXPECT_TRUE(reader.AtEnd()) << "bytes left after the last item";
  return dialog;
}

std::vector<ClassName> Titles(const DecodedDialog& dialog) {
  std::vector<ClassName> titles;
  for (const DecodedItem& item : dialog.items) titles.push_back(item.title);
  return titles;
}

// Stands in for a translation: a text that bypassed the lookup would lack the brackets, and an
// empty one that went through it would read "[]".
std::string Bracketed(std::string_view text) {
  return "[" + std::string(text) + "]";
}

// The tests below refer to these controls by position, from 0 for the first label to 14 for the
// cancel button. Adding or moving one means changing the expected table and the group starts too.
DialogTemplate EveryKind() {
  return DialogTemplate{7,
                        "設定",
                        200,
                        120,
                        kCentred,
                        {
                            StaticText("ポート", {5, 5, 30, 8}),
                            ComboBox(1001, {40, 4, 60, 80}, {"COM1", "COM2"}),
                            GroupBox("回線", {5, 20, 190, 40}),
                            RadioButton(1002, "A", {10, 30, 30, 10}),
                            RadioButton(1003, "B", {50, 30, 30, 10}),
                            RadioButton(1004, "C", {10, 44, 30, 10}, kGroupStart),
                            RadioButton(1005, "D", {50, 44, 30, 10}),
                            Edit(1006, {5, 65, 60, 12}, 32),
                            Edit(1007, {70, 65, 60, 12}, 8, kStyleNone),
                            CheckBox(1008, "有効", {5, 80, 60, 10}),
                            Field(1009, "0", {5, 92, 40, 12}, kAlignRight),
                            StaticText("中", {50, 92, 40, 12}, kAlignCenter | kVCenter, 1010),
                            ProgressBar(1011, {5, 106, 100, 8}),
                            PushButton(kIdOk, "OK", {150, 100, 40, 14}, kDefaultButton),
                            PushButton(kIdCancel, "キャンセル", {150, 80, 40, 14}, kNoTabStop),
                        }};
}

TEST(DialogTemplateBytes, HeaderCarriesSizeCaptionFontAndTheWindowStyleOfEachDialogStyle) {
  struct Case {
    // All bits in present must be set and all in absent clear; a 0 in either column asks for
    // nothing.
    unsigned dialogStyle;
    std::uint32_t present;
    std::uint32_t absent;
  } const cases[] = {
      {kDialogPlain, WS_SYSMENU, DS_CENTER},
      {kCentred, WS_SYSMENU | DS_CENTER, 0},
      {kNoCloseBox, 0, WS_SYSMENU | DS_CENTER},
  };
  for (const Case& c : cases) {
    DialogTemplate dialog = EveryKind();
    dialog.style = c.dialogStyle;
    const DecodedDialog decoded = Decode(BuildDialogTemplateBytes(dialog, Bracketed));
    SCOPED_TRACE(c.dialogStyle);
    EXPECT_EQ(decoded.version, 1);
    EXPECT_EQ(decoded.signature, 0xFFFF);
    const std::uint32_t always = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
    EXPECT_EQ(decoded.style & always, always);
    EXPECT_EQ(decoded.style & c.present, c.present);
    EXPECT_EQ(decoded.style & c.absent, 0u);
    // Together with DS_SETFONT this bit makes up DS_SHELLFONT (0x48).
    EXPECT_EQ(decoded.style & DS_FIXEDSYS, 0u) << "would replace the face";
    EXPECT_EQ(decoded.width, 200);
    EXPECT_EQ(decoded.height, 120);
    EXPECT_EQ(decoded.caption, u"[設定]");
    EXPECT_EQ(decoded.points, 9);
    EXPECT_EQ(decoded.weight, 400);
    EXPECT_EQ(decoded.face, u"ＭＳ Ｐゴシック");
    EXPECT_EQ(decoded.items.size(), dialog.controls.size());
  }
}

TEST(DialogTemplateBytes, EnglishWindowsTakeTheSystemsDialogFace) {
  const auto faceOf = [](WindowLanguage language) {
    // The lambda returns the face by value, so it doesn't refer into the decoded dialog, which is
    // gone once the statement ends.
    return Decode(BuildDialogTemplateBytes(EveryKind(), Bracketed, DialogFaceFor(language))).face;
  };
  EXPECT_EQ(faceOf(WindowLanguage::kEnglish), u"MS Shell Dlg 2");
  EXPECT_EQ(faceOf(WindowLanguage::kJapanese), u"ＭＳ Ｐゴシック");
}

TEST(DialogTemplateBytes, EachControlHasItsClassStylePlaceIdAndTranslatedText) {
  const DialogTemplate dialog = EveryKind();
  const DecodedDialog decoded = Decode(BuildDialogTemplateBytes(dialog, Bracketed));
  // The loop below indexes the controls by the decoded items, so a differing count has to stop the
  // test here.
  ASSERT_EQ(decoded.items.size(), dialog.controls.size());

  struct Expected {
    ClassName windowClass;
    std::uint32_t style;  // besides WS_CHILD | WS_VISIBLE, WS_GROUP and WS_TABSTOP
    std::uint32_t extendedStyle;
    bool tabStop;
    std::u16string title;
  };
  // The predefined atoms of the system's window classes. The progress bar has none and is named by
  // its text in the table.
  const std::uint16_t button = 0x80, edit = 0x81, label = 0x82, combo = 0x85;
  // One row per control of EveryKind, in the same order. The loop doesn't check the table's
  // length, so a new control needs its row here.
  const Expected expected[] = {
      {label, SS_NOPREFIX, 0, false, u"[ポート]"},
      {combo, CBS_DROPDOWNLIST | WS_VSCROLL, 0, true, u""},
      {button, BS_GROUPBOX, 0, false, u"[回線]"},
      {button, BS_AUTORADIOBUTTON, 0, true, u"[A]"},
      {button, BS_AUTORADIOBUTTON, 0, true, u"[B]"},
      {button, BS_AUTORADIOBUTTON, 0, true, u"[C]"},
      {button, BS_AUTORADIOBUTTON, 0, true, u"[D]"},
      {edit, ES_AUTOHSCROLL | ES_NUMBER, WS_EX_CLIENTEDGE, true, u""},
      {edit, ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, true, u""},
      {button, BS_AUTOCHECKBOX, 0, true, u"[有効]"},
      {label, SS_RIGHT | SS_NOPREFIX | SS_CENTERIMAGE, WS_EX_STATICEDGE, false, u"[0]"},
      {label, SS_CENTER | SS_NOPREFIX | SS_CENTERIMAGE, 0, false, u"[中]"},
      {u"msctls_progress32", 0, 0, false, u""},
      {button, BS_DEFPUSHBUTTON, 0, true, u"[OK]"},
      {button, 0, 0, false, u"[キャンセル]"},
  };
  for (std::size_t i = 0; i < decoded.items.size(); ++i) {
    const DecodedItem& item = decoded.items[i];
    const ControlTemplate& control = dialog.controls[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(item.windowClass, expected[i].windowClass);
    // Group and tab stop bits are masked out and tested apart. The comparison is exact, so a stray
    // style fails too: the edit 1006 must give 0x50002080, that is child and visible with 0x2000
    // and 0x80.
    EXPECT_EQ(item.style & ~(WS_GROUP | WS_TABSTOP), WS_CHILD | WS_VISIBLE | expected[i].style);
    EXPECT_EQ((item.style & WS_TABSTOP) != 0, expected[i].tabStop);
    EXPECT_EQ(item.extendedStyle, expected[i].extendedStyle);
    EXPECT_EQ(item.title, ClassName(expected[i].title));
    EXPECT_EQ(item.id, static_cast<std::uint32_t>(control.id));
    EXPECT_EQ(item.rect.x, control.rect.x);
    EXPECT_EQ(item.rect.y, control.rect.y);
    EXPECT_EQ(item.rect.width, control.rect.width);
    EXPECT_EQ(item.rect.height, control.rect.height) << "a combo's height is its open list's";
  }
  EXPECT_EQ(decoded.items[0].id, 0xFFFFFFFFu) << "a label without an id";
}

// WS_GROUP opens a group that lasts until the next control with the bit, and automatic radio
// buttons clear each other within it. A and B must therefore be cut off from C and D, and the edit
// has to close the last group.
TEST(DialogTemplateBytes, GroupsStartAtTheFirstControlAtEachRadioGroupAndAfterTheLastRadio) {
  const DecodedDialog decoded = Decode(BuildDialogTemplateBytes(EveryKind(), Bracketed));
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < decoded.items.size(); ++i) {
    if (decoded.items[i].style & WS_GROUP) starts.push_back(i);
  }
  // 0 the first control, 3 the first radio, 5 kGroupStart, 7 the edit after D.
  EXPECT_EQ(starts, (std::vector<std::size_t>{0, 3, 5, 7}));
}

TEST(DialogTemplateBytes, EmptyTextsAreNotLookedUpAndOddLengthsStayAligned) {
  int lookups = 0;
  const DialogTemplate dialog{1,
                              "",
                              50,
                              30,
                              kDialogPlain,
                              // "abc" ends its item two bytes short of a DWORD boundary.
                              {StaticText("abc", {0, 0, 10, 8}), Edit(5, {0, 10, 10, 8}, 0),
                               StaticText("ab", {0, 20, 10, 8})}};
  const DecodedDialog decoded = Decode(BuildDialogTemplateBytes(dialog, [&](std::string_view text) {
    ++lookups;
    return std::string(text);
  }));
  // Only "abc" and "ab" are looked up; the caption and the edit's text are empty.
  EXPECT_EQ(lookups, 2);
  EXPECT_EQ(decoded.caption, u"");
  ASSERT_EQ(decoded.items.size(), 3u);
  // The first item takes 24 bytes of fixed fields, 4 for the class atom, 8 for "abc" with its zero
  // and 2 for the creation data count: 38, so two bytes of padding must follow. The edit's fields
  // checked below would come out wrong without them.
  EXPECT_EQ(Titles(decoded), (std::vector<ClassName>{u"abc", u"", u"ab"}));
  EXPECT_EQ(decoded.items[1].windowClass, ClassName(std::uint16_t{0x81})) << "the edit";
  EXPECT_EQ(decoded.items[1].id, 5u);
  EXPECT_EQ(decoded.items[1].rect.y, 10);
}

}  // namespace
}  // namespace ta
