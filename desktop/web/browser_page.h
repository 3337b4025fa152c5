// The Page of a real browser tab: calls into the page's JavaScript
// (web_page.js, the object taPage). Only the wait gives the page its turn: it
// suspends the wasm until the page resolves it (wait_*.cpp: ASYNCIFY or
// JSPI, chosen by the build).
#pragma once

#include "desktop/web/page.h"

namespace ta {

class BrowserPage final : public Page {
 public:
  void OpenWindow(int window, int parent, const std::string& windowJson, bool modal) override;
  void ShowWindow(int window) override;
  void CloseWindow(int window) override;
  std::string ItemText(int window, int id) override;
  void SetItemText(int window, int id, std::string_view text) override;
  bool IsItemChecked(int window, int id) override;
  void CheckItem(int window, int id, bool checked) override;
  int ItemComboIndex(int window, int id) override;
  void SetItemComboIndex(int window, int id, int index) override;
  void FocusItem(int window, int id) override;
  void EnableItem(int window, int id, bool enabled) override;
  void SetProgress(int window, int id, int low, int high, int position) override;
  void AppendMenuEntry(int window, std::string_view text, int command) override;
  PixelRect ControlRect(int window, int index) override;
  bool ShowsWholeText(int window, int index, int width, double pointSize) override;
  void FitControl(int window, int index, int width, double pointSize) override;
  void ShowIcon(int window, const std::string& svg) override;
  void OpenMessageBox(int window, int parent, const std::string& boxJson) override;
  bool OpenInNewTab(const std::string& url) override;
  std::string BrowserLanguage() override;
  std::optional<std::string> StoredValue(const std::string& key) override;
  void StoreValue(const std::string& key, const std::string& value) override;
  bool HoldsProgramLock() override;
  bool EndRequested() override;
  void OpenPortChooser(int window) override;
  void WaitForPort(std::chrono::milliseconds timeout) override;
  std::optional<PageEvent> NextEvent() override;
  void Wait(std::optional<std::chrono::milliseconds> timeout, bool wakeOnEvent) override;
};

}  // namespace ta

// What ends the one wait early besides its time-out.
inline constexpr int kWakeOnEvent = 1;  // an event waits
inline constexpr int kWakeOnPort = 2;   // the page's port has news

// The one wait (wait_asyncify.cpp or wait_jspi.cpp): suspends until
// `timeoutMs` (-1: none) has passed or what `wake` names happened.
extern "C" int ta_page_wait(int timeoutMs, int wake);
