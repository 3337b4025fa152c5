// A browser page without a browser, for the web host's tests: it keeps each
// window's controls by id, shows the host's windows at once (a kShown event
// follows), and when the host waits it plays the test's next step, or lets
// the wait's time pass (on the manual clock, or in real time). Its User*
// calls are the user's hand as the real page (web_page.js) takes it: clicks
// that check a box or a radio button of the window's group, typing within an
// edit's limits, Enter for the default button.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "desktop/host/dialog_template.h"
#include "desktop/web/page.h"
#include "serial/clock.h"

namespace ta::test {

class FakePage : public Page {
 public:
  struct Window {
    int parent = 0;
    std::string json;
    bool modal = false;
    bool box = false;
    bool shown = false;
    bool closed = false;
    std::map<int, std::string> texts;
    std::set<int> checked;
    std::map<int, int> comboIndexes;
    std::set<int> disabled;
    int focus = -2;            // none asked
    bool allSelected = false;  // the focused edit's whole text, as FocusItem leaves it
    std::vector<std::pair<std::string, int>> menu;
    std::string icon;
    // FitControl's width and point size, by the control's place in the template.
    std::map<int, std::pair<int, double>> fits;
  };
  // Acts on the page while the host waits; true once it has done its part.
  using Step = std::function<bool(FakePage& page)>;

  // With no clock, waits pass in real time.
  explicit FakePage(std::shared_ptr<ManualClock> clock = nullptr) : clock_(std::move(clock)) {}

  // Steps, played in order, one at each wait of the host that wakes on events.
  void Then(Step step) { steps_.push_back(std::move(step)); }
  bool Done() const { return steps_.empty(); }
  void Post(PageEvent event) { events_.push_back(event); }
  // The window opened last that is still up, 0 for none.
  int Innermost() const;
  const Window& At(int handle) const { return windows_.at(handle); }
  Window& At(int handle) { return windows_.at(handle); }
  // Handles in the order their windows opened.
  const std::vector<int>& Opened() const { return opened_; }
  std::vector<std::string> OpenedTabs() const { return tabs_; }
  void RefuseTabs() { refuseTabs_ = true; }
  void SetLanguage(std::string language) { language_ = std::move(language); }
  void SetLockHeld(bool held) { lockHeld_ = held; }
  void RequestEnd() {
    ending_ = true;
    Post({PageEvent::Kind::kEnd, 0, 0});
  }
  std::map<std::string, std::string>& Storage() { return storage_; }

  // --- The user's hand; each queues the events the page would ---
  void UserClick(int window, int id);
  // Keys typed into edit `id`, which gets the focus (its text then selected
  // only where the program gave it the focus).
  void UserType(int window, int id, std::string_view text);
  void UserPressEnter(int window);
  void UserPressEscape(int window) { Post({PageEvent::Kind::kCancel, window, 0}); }
  void UserPressHelp(int window) { Post({PageEvent::Kind::kHelp, window, 0}); }
  void UserCloseBox(int window) { Post({PageEvent::Kind::kCancel, window, 0}); }
  void UserChooseMenuEntry(int window, int command) {
    Post({PageEvent::Kind::kSysCommand, window, command});
  }
  // Waits that slept without waking on events (the link's), and all of them.
  int Sleeps() const { return sleeps_; }
  int Waits() const { return waits_; }

  void OpenWindow(int window, int parent, const std::string& windowJson, bool modal) override;
  void ShowWindow(int window) override;
  void CloseWindow(int window) override {
    // The port chooser closes too, which is no window here.
    if (const auto found = windows_.find(window); found != windows_.end())
      found->second.closed = true;
  }
  std::string ItemText(int window, int id) override { return windows_.at(window).texts[id]; }
  void SetItemText(int window, int id, std::string_view text) override {
    windows_.at(window).texts[id] = std::string(text);
  }
  bool IsItemChecked(int window, int id) override { return windows_.at(window).checked.count(id); }
  void CheckItem(int window, int id, bool checked) override;
  int ItemComboIndex(int window, int id) override;
  void SetItemComboIndex(int window, int id, int index) override {
    windows_.at(window).comboIndexes[id] = index;
  }
  void FocusItem(int window, int id) override {
    windows_.at(window).focus = id;
    windows_.at(window).allSelected = true;
  }
  void EnableItem(int window, int id, bool enabled) override;
  void SetProgress(int, int, int, int, int) override {}
  void AppendMenuEntry(int window, std::string_view text, int command) override {
    windows_.at(window).menu.emplace_back(std::string(text), command);
  }
  void ShowIcon(int window, const std::string& svg) override { windows_.at(window).icon = svg; }
  // Controls stand where the template puts them at 2 pixels a dialog unit;
  // a text takes 2/3 of its point size in pixels a character, on one line.
  PixelRect ControlRect(int window, int index) override;
  bool ShowsWholeText(int window, int index, int width, double pointSize) override;
  void FitControl(int window, int index, int width, double pointSize) override {
    windows_.at(window).fits[index] = {width, pointSize};
  }
  void OpenMessageBox(int window, int parent, const std::string& boxJson) override;
  bool OpenInNewTab(const std::string& url) override;
  std::string BrowserLanguage() override { return language_; }
  std::optional<std::string> StoredValue(const std::string& key) override;
  void StoreValue(const std::string& key, const std::string& value) override {
    storage_[key] = value;
  }
  bool HoldsProgramLock() override { return lockHeld_; }
  bool EndRequested() override { return ending_; }
  void OpenPortChooser(int window) override { choosers_.push_back(window); }
  void WaitForPort(std::chrono::milliseconds timeout) override {
    ++waits_;
    ++sleeps_;
    PassTime(timeout);
  }
  // The handles the port chooser was opened for, in order.
  const std::vector<int>& Choosers() const { return choosers_; }
  std::optional<PageEvent> NextEvent() override;
  void Wait(std::optional<std::chrono::milliseconds> timeout, bool wakeOnEvent) override;

 private:
  void PassTime(std::chrono::milliseconds duration);

  std::shared_ptr<ManualClock> clock_;
  std::map<int, Window> windows_;
  std::vector<int> opened_;
  std::vector<int> choosers_;
  std::deque<PageEvent> events_;
  std::deque<Step> steps_;
  std::vector<std::string> tabs_;
  std::map<std::string, std::string> storage_;
  std::string language_ = "ja-JP";
  bool refuseTabs_ = false;
  bool lockHeld_ = true;
  bool ending_ = false;
  int sleeps_ = 0;
  int waits_ = 0;
};

}  // namespace ta::test
