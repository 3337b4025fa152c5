#include "desktop/win32/text_fit.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "base/win32_text.h"
#include "desktop/host/text_fit.h"

namespace ta {

namespace {

// The room controls keep beside their text, in pixels at 96 dots per inch:
// a little more than the system's own controls take (wine's and Windows'
// alike), so that a text measured to fit is drawn whole.
constexpr int kCheckBoxSide = 13;       // the box or circle; the text follows a digit's width on
constexpr int kButtonMargin = 3;        // on each side of a push button's text
constexpr int kDefaultButtonFrame = 1;  // the default button's extra frame, each side
constexpr int kGroupTitleInset = 9;     // a group box title from either end of the box

struct Control {
  HWND window = nullptr;
  const ControlTemplate* control = nullptr;
  PixelRect rect;  // in the dialog's client area
};

PixelRect RectInDialog(HWND dialog, HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  ::MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The lines of a control's text as it draws them: a button hides its mnemonic marks.
std::vector<std::wstring> ShownLines(const ControlTemplate& control, const std::wstring& text) {
  std::vector<std::wstring> lines(1);
  for (std::size_t at = 0; at < text.size(); ++at) {
    const wchar_t c = text[at];
    if (c == L'\r') continue;
    if (c == L'\n') {
      lines.emplace_back();
      continue;
    }
    const bool marksMnemonic = control.kind != ControlKind::kStaticText &&
                               control.kind != ControlKind::kField && c == L'&';
    if (marksMnemonic) {
      if (at + 1 < text.size() && text[at + 1] == L'&') lines.back().push_back(text[++at]);
      continue;
    }
    lines.back().push_back(c);
  }
  return lines;
}

// What a control needs of its width (beyond its text: its box, frame or
// margins) and of its height, in the font selected into `dc`.
struct Need {
  int width = 0;
  int height = 0;
};

Need NeedOf(HDC dc, const ControlTemplate& control, const std::vector<std::wstring>& lines,
            double pixelsPerPoint) {
  const auto scaled = [&](int pixelsAt96) {
    return static_cast<int>(std::lround(pixelsAt96 * pixelsPerPoint * 72 / 96));
  };
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  Need need;
  for (const std::wstring& line : lines) {
    SIZE size{};
    ::GetTextExtentPoint32W(dc, line.data(), static_cast<int>(line.size()), &size);
    need.width = std::max<int>(need.width, size.cx);
  }
  need.height = static_cast<int>(lines.size()) * metrics.tmHeight;
  switch (control.kind) {
    case ControlKind::kCheckBox:
    case ControlKind::kRadioButton: {
      SIZE digit{};
      ::GetTextExtentPoint32W(dc, L"0", 1, &digit);
      need.width += scaled(kCheckBoxSide) + digit.cx;
      break;
    }
    case ControlKind::kPushButton:
      need.width +=
          2 * scaled(kButtonMargin + ((control.style & kDefaultButton) ? kDefaultButtonFrame : 0));
      break;
    case ControlKind::kGroupBox:
      need.width += 2 * scaled(kGroupTitleInset);
      break;
    default:
      break;
  }
  return need;
}

bool HasTextToFit(ControlKind kind) {
  switch (kind) {
    case ControlKind::kEdit:
    case ControlKind::kComboBox:
    case ControlKind::kProgressBar:
      return false;
    default:
      return true;
  }
}

// The room a control's own size gives its text: its client area (a field's
// frame left out); only a label of several lines is held to its height.
Need RoomOf(HWND window, const ControlTemplate& control, std::size_t lines) {
  RECT client{};
  ::GetClientRect(window, &client);
  const bool heldToHeight = lines > 1 && (control.kind == ControlKind::kStaticText ||
                                          control.kind == ControlKind::kField);
  return {client.right, heldToHeight ? client.bottom : INT_MAX};
}

}  // namespace

FittedFonts::~FittedFonts() {
  for (const auto& [points, font] : fonts_) ::DeleteObject(font);
}

HFONT FittedFonts::At(HFONT dialogFont, int dialogPoints, double points) {
  if (const auto found = fonts_.find(points); found != fonts_.end()) return found->second;
  LOGFONTW face{};
  ::GetObjectW(dialogFont, sizeof face, &face);
  face.lfHeight = static_cast<LONG>(std::lround(face.lfHeight * points / dialogPoints));
  const HFONT font = ::CreateFontIndirectW(&face);
  fonts_[points] = font;
  return font;
}

void FitTexts(HWND dialog, const DialogTemplate& dialogTemplate, int dialogPoints,
              FittedFonts& fonts) {
  // The dialog manager makes the controls in template order.
  std::vector<Control> controls;
  HWND window = ::GetWindow(dialog, GW_CHILD);
  for (const ControlTemplate& control : dialogTemplate.controls) {
    if (!window) return;
    controls.push_back({window, &control, RectInDialog(dialog, window)});
    window = ::GetWindow(window, GW_HWNDNEXT);
  }
  const HFONT dialogFont = reinterpret_cast<HFONT>(::SendMessageW(dialog, WM_GETFONT, 0, 0));
  LOGFONTW face{};
  if (!dialogFont || !::GetObjectW(dialogFont, sizeof face, &face) || face.lfHeight >= 0) return;
  const double pixelsPerPoint = -static_cast<double>(face.lfHeight) / dialogPoints;
  RECT client{};
  ::GetClientRect(dialog, &client);

  const HDC dc = ::GetDC(dialog);
  const HGDIOBJ original = ::SelectObject(dc, dialogFont);
  for (const Control& each : controls) {
    const ControlTemplate& control = *each.control;
    const std::wstring text = TextOf(each.window);
    if (text.empty() || !HasTextToFit(control.kind)) continue;
    const std::vector<std::wstring> lines = ShownLines(control, text);
    const bool widens = WidensToItsText(control, Utf8FromWide(text));
    Need room = RoomOf(each.window, control, lines.size());
    if (widens) {
      std::vector<PixelRect> others;
      for (const Control& other : controls) {
        if (&other != &each && other.control->kind != ControlKind::kGroupBox) {
          others.push_back(other.rect);
        }
      }
      room.width = RoomOnItsLine(each.rect, others, client.right);
    }
    Need need;
    const double points = FittingPointSize(dialogPoints, [&](double size) {
      ::SelectObject(dc,
                     size == dialogPoints ? dialogFont : fonts.At(dialogFont, dialogPoints, size));
      need = NeedOf(dc, control, lines, pixelsPerPoint);
      return need.width <= room.width && need.height <= room.height;
    });
    if (points != dialogPoints) {
      ::SendMessageW(each.window, WM_SETFONT,
                     reinterpret_cast<WPARAM>(fonts.At(dialogFont, dialogPoints, points)), FALSE);
    }
    // A control that widens has no frame: its window is its client area.
    const int width = widens ? std::clamp(need.width, each.rect.width, room.width) : 0;
    if (widens && width != each.rect.width) {
      ::SetWindowPos(each.window, nullptr, 0, 0, width, each.rect.height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  ::SelectObject(dc, original);
  ::ReleaseDC(dialog, dc);
}

}  // namespace ta
