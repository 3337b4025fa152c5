// What the browser host asks of its page: windows built as HTML from their
// templates, their controls by id, message boxes, the window menu, the events
// the user and the page's ticker cause, and the one wait that gives the page
// its turn. The page itself is JavaScript (browser_page.cpp calls it); tests
// stand in for it with a page of their own.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/host/text_fit.h"

namespace ta {

// ControlRect's index of a window's client area.
inline constexpr int kClientArea = -1;

// What happened in the page, for the window `window` (a handle the host gave).
struct PageEvent {
  enum class Kind {
    kClick,       // a button, check box or radio button `id`; Enter clicks the default button
    kCancel,      // Esc or the close box
    kHelp,        // F1
    kSysCommand,  // the window menu's entry `id`
    kAnswer,      // a message box's button: `id` is its MessageAnswer
    kShown,       // the window is on the screen
    kEnd,         // the page is going away (the tab is being closed)
  };
  Kind kind = Kind::kClick;
  int window = 0;
  int id = 0;
};

class Page {
 public:
  virtual ~Page() = default;

  // --- Windows ---
  // Builds window `window` from `windowJson` (WindowJson), over `parent` (0:
  // none), hidden. A modal window blocks every window below it.
  virtual void OpenWindow(int window, int parent, const std::string& windowJson, bool modal) = 0;
  // Shows it; a kShown event follows once it is on the screen.
  virtual void ShowWindow(int window) = 0;
  virtual void CloseWindow(int window) = 0;

  // --- Controls, by id ---
  virtual std::string ItemText(int window, int id) = 0;
  virtual void SetItemText(int window, int id, std::string_view text) = 0;
  virtual bool IsItemChecked(int window, int id) = 0;
  virtual void CheckItem(int window, int id, bool checked) = 0;
  virtual int ItemComboIndex(int window, int id) = 0;
  virtual void SetItemComboIndex(int window, int id, int index) = 0;
  // kNoControlId: the window's first tab stop.
  virtual void FocusItem(int window, int id) = 0;
  virtual void EnableItem(int window, int id, bool enabled) = 0;
  virtual void SetProgress(int window, int id, int low, int high, int position) = 0;
  virtual void AppendMenuEntry(int window, std::string_view text, int command) = 0;

  // --- The controls' texts measured, by their place in the template (text_fit.h) ---
  // The pixel rectangle of control `index` in its window's client area; of the
  // client area itself for kClientArea.
  virtual PixelRect ControlRect(int window, int index) = 0;
  // Whether control `index`, `width` pixels wide, shows its whole text in `pointSize`.
  virtual bool ShowsWholeText(int window, int index, int width, double pointSize) = 0;
  // Gives control `index` that width and its text that size.
  virtual void FitControl(int window, int index, int width, double pointSize) = 0;
  // The program's icon (an SVG image) in the window's title bar and the tab.
  virtual void ShowIcon(int window, const std::string& svg) = 0;

  // --- Message boxes: a modal window of its own, answered by a kAnswer event ---
  virtual void OpenMessageBox(int window, int parent, const std::string& boxJson) = 0;

  // --- The page's own ---
  // Opens `url` (relative to the page) in a new tab; false when the browser refused.
  virtual bool OpenInNewTab(const std::string& url) = 0;
  virtual std::string BrowserLanguage() = 0;
  // The page's local storage.
  virtual std::optional<std::string> StoredValue(const std::string& key) = 0;
  virtual void StoreValue(const std::string& key, const std::string& value) = 0;
  // True where the page holds the program's lock across the browser's tabs.
  virtual bool HoldsProgramLock() = 0;
  // True once the page is going away; a kEnd event follows.
  virtual bool EndRequested() = 0;

  // --- The port (Web Serial) ---
  // Asks the user for the adapter's port with the browser's chooser, which
  // takes the place of the COM1–COM9 choice: answered by a kAnswer event for
  // `window`, MessageAnswer::kOk once a port was chosen (the page opens that
  // one from then on and remembers it), kCancel when none was.
  virtual void OpenPortChooser(int window) = 0;
  // Gives the page its turn until its port has news (browser_serial_port.h) or
  // `timeout` has passed, on the same Worker clock as Wait.
  virtual void WaitForPort(std::chrono::milliseconds timeout) = 0;

  // --- Events ---
  // The oldest event not yet taken, if any.
  virtual std::optional<PageEvent> NextEvent() = 0;
  // Gives the page its turn until `timeout` has passed (none: until an event)
  // or, with `wakeOnEvent`, an event is waiting. The page's clock is a Worker's,
  // which a hidden tab does not slow down.
  virtual void Wait(std::optional<std::chrono::milliseconds> timeout, bool wakeOnEvent) = 0;
};

}  // namespace ta
