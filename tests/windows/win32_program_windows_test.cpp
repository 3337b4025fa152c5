// Every window of both programs on the Win32 host (under wine on Xvfb), in
// Japanese and in English: each control's text fits where the control draws
// it, measured with the font the control really has; the dialog's face is the
// language's; the focus starts on the template's first tab stop, whatever a
// checked radio button does to the tab order.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "base/win32_text.h"
#include "config_app/config_templates.h"
#include "desktop/host/dialog_logic.h"
#include "desktop/host/radio_group.h"
#include "desktop/shell/startup_notice_template.h"
#include "desktop/win32/dialog_window.h"
#include "desktop/win32/program_host.h"
#include "desktop/win32/ui_language.h"
#include "update_app/update_templates.h"

namespace ta {
namespace {

constexpr char kTestProgram[] = "ta_win32_host_test";

struct ProgramWindow {
  const char* name;
  DialogTemplate (*make)();
  bool notice;  // shown modeless, its one text set by the program
};
const ProgramWindow kWindows[] = {
    {"taconfig port select", PortSelectTemplate, false},
    {"taconfig notice", ConfigNoticeTemplate, true},
    {"taconfig main", ConfigMainTemplate, false},
    {"taconfig about", AboutTemplate, false},
    {"taconfig call settings", CallSettingsTemplate, false},
    {"taconfig phone book", PhoneBookTemplate, false},
    {"taconfig detail settings", DetailSettingsTemplate, false},
    {"taupdate main", UpdateMainTemplate, false},
    {"taupdate about", UpdateAboutTemplate, false},
    {"taupdate notice", UpdateNoticeTemplate, true},
    {"taupdate progress", UpdateProgressTemplate, false},
};

// The English table, whatever the test's environment says.
TextTranslation English() {
  const std::string saved = std::getenv("LANG") ? std::getenv("LANG") : "";
  ::_putenv_s("LC_ALL", "");
  ::_putenv_s("LC_MESSAGES", "");
  ::_putenv_s("LANG", "en_US.UTF-8");
  TextTranslation english = Win32UiTranslation();
  ::_putenv_s("LANG", saved.c_str());
  return english;
}

// The logic of a window whose check runs once it is built, then ends it.
class Inspected : public DialogLogic {
 public:
  Inspected(DialogHost& host, DialogTemplate dialogTemplate, std::function<void(HWND)> check)
      : DialogLogic(host, std::move(dialogTemplate)), check_(std::move(check)) {}
  void OnInitDialog() override {
    check_(static_cast<Win32DialogWindow*>(Window())->Handle());
    Window()->EndDialog(kIdOk);
  }

 private:
  std::function<void(HWND)> check_;
};

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  ::GetClassNameW(window, name, 64);
  return name;
}

// Width and line height of `text` in the font the control has.
struct Measure {
  int width = 0;
  int lineHeight = 0;
  int halfDigit = 0;  // half the width of "0", the gap before a check box's text
};
Measure MeasureIn(HWND control, std::wstring_view text) {
  const HDC dc = ::GetDC(control);
  const HGDIOBJ old =
      ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  ::GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  SIZE digit{};
  ::GetTextExtentPoint32W(dc, L"0", 1, &digit);
  ::SelectObject(dc, old);
  ::ReleaseDC(control, dc);
  return {size.cx, metrics.tmHeight, digit.cx / 2};
}

std::vector<std::wstring> Lines(const std::wstring& text) {
  std::vector<std::wstring> lines(1);
  for (wchar_t c : text) {
    if (c == L'\r') continue;
    if (c == L'\n') {
      lines.emplace_back();
    } else {
      lines.back().push_back(c);
    }
  }
  return lines;
}

// What a control shows of its text, as wine's controls lay it out: "" when
// the whole text shows, else what is cut and how.
std::string WhatIsCut(HWND control) {
  if (ClassOf(control) == L"ComboBox") {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ::GetComboBoxInfo(control, &info);
    const int count = static_cast<int>(::SendMessageW(control, CB_GETCOUNT, 0, 0));
    if (count <= 0) return "a list without items";
    for (int index = 0; index < count; ++index) {
      wchar_t item[128] = {};
      ::SendMessageW(control, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(item));
      const int width = MeasureIn(control, item).width;
      if (width > info.rcItem.right - info.rcItem.left) {
        return Utf8FromWide(item) + ": " + std::to_string(width) + " px in the box's " +
               std::to_string(info.rcItem.right - info.rcItem.left);
      }
    }
    return {};
  }
  const std::wstring text = TextOf(control);
  if (text.empty()) return {};
  RECT client{};
  ::GetClientRect(control, &client);
  int room = client.right;
  const LONG style = ::GetWindowLongW(control, GWL_STYLE);
  std::wstring shown = text;
  const std::wstring kind = ClassOf(control);
  if (kind == L"Button") {
    const Measure digit = MeasureIn(control, L"0");
    switch (style & BS_TYPEMASK) {
      case BS_GROUPBOX:
        room -= 2 * 7;  // the title keeps 7 pixels from either side
        break;
      case BS_DEFPUSHBUTTON:
        room -= 2;  // the default button's frame
        [[fallthrough]];
      case BS_PUSHBUTTON:
        room -= 2 * 2;
        std::erase(shown, L'&');
        break;
      default:  // check box, radio button: the box, then half a digit
        room -= 12 * static_cast<int>(::GetDpiForWindow(control)) / 96 + 1 + digit.halfDigit;
        break;
    }
  }
  const std::vector<std::wstring> lines = Lines(shown);
  int height = 0;
  for (const std::wstring& line : lines) {
    const Measure measure = MeasureIn(control, line);
    if (measure.width > room) {
      return Utf8FromWide(line) + ": " + std::to_string(measure.width) + " px in " +
             std::to_string(room);
    }
    height += measure.lineHeight;
  }
  if (kind == L"Static" && lines.size() > 1 && height > client.bottom) {
    return Utf8FromWide(text) + ": " + std::to_string(height) + " px high in " +
           std::to_string(client.bottom);
  }
  return {};
}

void ExpectNothingCut(HWND dialog, const std::string& window) {
  int controls = 0;
  for (HWND control = ::GetWindow(dialog, GW_CHILD); control;
       control = ::GetWindow(control, GW_HWNDNEXT)) {
    ++controls;
    const std::string cut = WhatIsCut(control);
    EXPECT_EQ(cut, "") << window;
  }
  EXPECT_GT(controls, 0) << window;
}

std::wstring FaceOf(HWND dialog) {
  LOGFONTW font{};
  ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof font,
               &font);
  return font.lfFaceName;
}

void ExpectEveryTextWhole(Win32ProgramHost& host, const std::wstring& face) {
  for (const ProgramWindow& window : kWindows) {
    SCOPED_TRACE(window.name);
    if (window.notice) {
      const DialogTemplate notice = window.make();
      const auto shown = host.ShowNotice(notice, kNoticeTextId);
      shown->SetText(StartupNoticeText(host));
      const HWND handle =
          ::FindWindowW(L"#32770", WideFromUtf8(std::string(notice.caption)).c_str());
      ASSERT_NE(handle, nullptr);
      EXPECT_EQ(FaceOf(handle), face);
      ExpectNothingCut(handle, window.name);
      continue;
    }
    Inspected logic(host, window.make(), [&](HWND dialog) {
      EXPECT_EQ(FaceOf(dialog), face);
      ExpectNothingCut(dialog, window.name);
    });
    EXPECT_EQ(logic.DoModal(), kIdOk);
  }
}

TEST(Win32ProgramWindows, EveryTextShowsWholeInJapanese) {
  Win32ProgramHost host(kTestProgram);
  ExpectEveryTextWhole(host, L"ＭＳ Ｐゴシック");
}

TEST(Win32ProgramWindows, EveryTextShowsWholeInEnglish) {
  const TextTranslation english = English();
  ASSERT_TRUE(english);
  Win32ProgramHost host(kTestProgram, english);
  ExpectEveryTextWhole(host, L"MS Shell Dlg 2");
}

// A control of a kind that takes the focus, not marked otherwise.
bool IsTabStop(const ControlTemplate& control) {
  const bool takesFocus =
      control.kind == ControlKind::kPushButton || control.kind == ControlKind::kEdit ||
      control.kind == ControlKind::kCheckBox || control.kind == ControlKind::kRadioButton ||
      control.kind == ControlKind::kComboBox;
  return takesFocus && !(control.style & kNoTabStop);
}

// The template's first tab stop, or where a Tab into its radio group lands: the checked button.
int FirstFocus(const DialogTemplate& dialogTemplate, HWND dialog) {
  for (const ControlTemplate& control : dialogTemplate.controls) {
    if (!IsTabStop(control)) continue;
    if (control.kind == ControlKind::kRadioButton) {
      for (int member : RadioGroupOf(dialogTemplate, control.id)) {
        if (::IsDlgButtonChecked(dialog, member) == BST_CHECKED) return member;
      }
    }
    return control.id;
  }
  return 0;
}

TEST(Win32ProgramWindows, FocusStartsOnTheFirstTabStopWhateverIsChecked) {
  Win32ProgramHost host(kTestProgram);
  for (const ProgramWindow& window : kWindows) {
    const DialogTemplate dialogTemplate = window.make();
    const auto& controls = dialogTemplate.controls;
    if (window.notice || std::none_of(controls.begin(), controls.end(), IsTabStop)) continue;
    SCOPED_TRACE(window.name);
    int focused = -1, expected = 0;
    class CheckingLastOfEachGroup : public DialogLogic {
     public:
      using DialogLogic::DialogLogic;
      std::function<void()> whenShown;
      void OnInitDialog() override {
        // As a settings window shows what the adapter reported: the last
        // button of each group, which is not the group's first.
        const auto& controls = Template().controls;
        for (std::size_t index = 0; index < controls.size(); ++index) {
          const bool lastOfGroup =
              controls[index].kind == ControlKind::kRadioButton &&
              (index + 1 == controls.size() || BeginsRadioGroup(controls, index + 1) ||
               controls[index + 1].kind != ControlKind::kRadioButton);
          if (lastOfGroup) Window()->CheckItem(controls[index].id, true);
        }
        Window()->RunWhenShown(whenShown);
      }
    } logic(host, dialogTemplate);
    logic.whenShown = [&] {
      const HWND dialog = static_cast<Win32DialogWindow*>(logic.Window())->Handle();
      focused = ::GetDlgCtrlID(::GetFocus());
      expected = FirstFocus(dialogTemplate, dialog);
      logic.Window()->EndDialog(kIdOk);
    };
    logic.DoModal();
    EXPECT_NE(expected, 0);
    EXPECT_EQ(focused, expected);
  }
}

}  // namespace
}  // namespace ta
