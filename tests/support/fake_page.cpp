/*
 * Stands in for the browser page in memory: each window is the host's JSON plus the texts, checks
 * and focus changed since, and clicks, keys and ShowWindow queue events that NextEvent hands out
 * in order. Wait plays the test's next step, returns for queued events, lets the time-out pass, or
 * reports a hang. Steps run inside the host's call, on its thread, so no state is locked.
 */
#include "tests/support/fake_page.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>

namespace ta::test {

namespace {
// A run that still waits after this many waits with nothing to come has hung.
constexpr int kMostIdleWaits = 1000;

// Control `id` of a window's JSON (WindowJson); null for none.
const nlohmann::json* ControlOf(const nlohmann::json& window, int id) {
  // The result points into `window`, so the parsed document must outlive it.
  for (const nlohmann::json& control : window["controls"]) {
    if (control["id"] == id) return &control;
  }
  return nullptr;
}

// UTF-8 characters, as an input's maxlength counts them (for the BMP).
std::size_t Characters(const std::string& text) {
  std::size_t count = 0;
  // Continuation bytes (10xxxxxx) are skipped: あ is 0xE3 0x81 0x82, of which only 0xE3 counts,
  // giving 1.
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

}  // namespace

void FakePage::PassTime(std::chrono::milliseconds duration) {
  // Advancing the manual clock lets a test pass long time-outs without really waiting.
  if (clock_) {
    clock_->Advance(duration);
  } else {
    std::this_thread::sleep_for(duration);
  }
}

// `index` is the place in the template, not the id. A control at x 10 with width 50 gives 20 and
// 100 pixels.
PixelRect FakePage::ControlRect(int window, int index) {
  const nlohmann::json description = nlohmann::json::parse(windows_.at(window).json);
  if (index == kClientArea)
    return {0, 0, 2 * description["width"].get<int>(), 2 * description["height"].get<int>()};
  const nlohmann::json& control = description["controls"].at(static_cast<std::size_t>(index));
  return {2 * control["x"].get<int>(), 2 * control["y"].get<int>(), 2 * control["width"].get<int>(),
          2 * control["height"].get<int>()};
}

bool FakePage::ShowsWholeText(int window, int index, int width, double pointSize) {
  const nlohmann::json description = nlohmann::json::parse(windows_.at(window).json);
  const std::string text = description["controls"].at(static_cast<std::size_t>(index))["text"];
  // Ten characters at 9 points need 10 * 9 * 2 / 3 = 60 pixels: a width of 60 fits, 59 does not.
  return static_cast<double>(Characters(text)) * pointSize * 2 / 3 <= width;
}

void FakePage::UserClick(int window, int id) {
  const nlohmann::json description = nlohmann::json::parse(windows_.at(window).json);
  const nlohmann::json* control = ControlOf(description, id);
  ASSERT_NE(control, nullptr) << "no control " << id;
  const std::string kind = (*control)["kind"];
  std::set<int>& checked = windows_.at(window).checked;
  if (kind == "check") {
    if (!checked.erase(id)) checked.insert(id);
  } else if (kind == "radio") {
    // The inputs of a group share a name: the browser clears the others.
    for (const nlohmann::json& other : description["controls"]) {
      if (other["kind"] == "radio" && other["group"] == (*control)["group"]) {
        checked.erase(other["id"].get<int>());
      }
    }
    checked.insert(id);
  } else if (kind != "button") {
    return;  // nothing to click
  }
  // Queued after the checks change, so the host handling the click reads the new state.
  Post({PageEvent::Kind::kClick, window, id});
}

void FakePage::UserType(int window, int id, std::string_view text) {
  Window& typedInto = windows_.at(window);
  const nlohmann::json description = nlohmann::json::parse(typedInto.json);
  const nlohmann::json* control = ControlOf(description, id);
  ASSERT_TRUE(control && (*control)["kind"] == "edit") << "no edit " << id;
  // A selection left by FocusItem survives if the edit already has the focus.
  if (typedInto.focus != id) {
    typedInto.focus = id;
    typedInto.allSelected = false;  // the caret at the end, as a click leaves it
  }
  std::string& value = typedInto.texts[id];
  const int limit = (*control)["typingLimit"];
  for (const char c : text) {
    if ((*control)["digitsOnly"] && (c < '0' || c > '9')) continue;
    // The first accepted key replaces the selected text; a letter refused by a digits-only edit
    // leaves it. With limit 2 and 12 selected, typing 345 leaves 34.
    if (typedInto.allSelected) {
      value.clear();
      typedInto.allSelected = false;
    }
    if (limit > 0 && Characters(value) >= static_cast<std::size_t>(limit)) continue;
    value += c;
  }
}

void FakePage::UserPressEnter(int window) {
  const Window& pressedIn = windows_.at(window);
  const nlohmann::json description = nlohmann::json::parse(pressedIn.json);
  if (pressedIn.box) {
    // The focus starts on the first button.
    Post({PageEvent::Kind::kAnswer, window, description["buttons"][0]["answer"].get<int>()});
    return;
  }
  // OK is pressed when no control is marked as default.
  int id = kIdOk;
  for (const nlohmann::json& control : description["controls"]) {
    if (control["defaultButton"]) id = control["id"];
  }
  Post({PageEvent::Kind::kClick, window, id});
}

int FakePage::Innermost() const {
  // Modeless windows are passed over; message boxes count, as OpenMessageBox marks them modal.
  for (auto handle = opened_.rbegin(); handle != opened_.rend(); ++handle) {
    if (!windows_.at(*handle).closed && windows_.at(*handle).modal) return *handle;
  }
  return 0;
}

void FakePage::OpenWindow(int window, int parent, const std::string& windowJson, bool modal) {
  Window opened;
  opened.parent = parent;
  opened.json = windowJson;
  opened.modal = modal;
  // A handle used again replaces the old window's state but is listed twice in opened_.
  windows_[window] = opened;
  opened_.push_back(window);
}

void FakePage::ShowWindow(int window) {
  windows_.at(window).shown = true;
  Post({PageEvent::Kind::kShown, window, 0});
}

void FakePage::CheckItem(int window, int id, bool checked) {
  if (checked) {
    windows_.at(window).checked.insert(id);
  } else {
    windows_.at(window).checked.erase(id);
  }
}

int FakePage::ItemComboIndex(int window, int id) {
  const auto& indexes = windows_.at(window).comboIndexes;
  const auto found = indexes.find(id);
  return found == indexes.end() ? -1 : found->second;
}

void FakePage::EnableItem(int window, int id, bool enabled) {
  if (enabled) {
    windows_.at(window).disabled.erase(id);
  } else {
    windows_.at(window).disabled.insert(id);
  }
}

void FakePage::OpenMessageBox(int window, int parent, const std::string& boxJson) {
  Window box;
  box.parent = parent;
  box.json = boxJson;
  // A box is up at once and queues no kShown event, unlike a window.
  box.modal = box.box = box.shown = true;
  windows_[window] = box;
  opened_.push_back(window);
}

bool FakePage::OpenInNewTab(const std::string& url) {
  if (refuseTabs_) return false;
  tabs_.push_back(url);
  return true;
}

std::optional<std::string> FakePage::StoredValue(const std::string& key) {
  const auto found = storage_.find(key);
  if (found == storage_.end()) return std::nullopt;
  return found->second;
}

std::optional<PageEvent> FakePage::NextEvent() {
  if (events_.empty()) return std::nullopt;
  // Copied first, since pop_front destroys the element.
  const PageEvent event = events_.front();
  events_.pop_front();
  return event;
}

void FakePage::Wait(std::optional<std::chrono::milliseconds> timeout, bool wakeOnEvent) {
  ++waits_;
  // Such a sleep plays no step and leaves queued events alone; without a time-out it returns at
  // once.
  if (!wakeOnEvent) {
    ++sleeps_;
    if (timeout) PassTime(*timeout);
    return;
  }
  // A step returning false stays in front and is tried again at the next wait that wakes on
  // events. It is removed only after it returns, as it runs from inside the deque.
  if (!steps_.empty() && steps_.front()(*this)) {
    steps_.pop_front();
    return;
  }
  if (!events_.empty()) return;
  if (timeout) {
    PassTime(*timeout);
    return;
  }
  // While steps remain, a wait without a time-out returns empty-handed so that the front step is
  // retried; waits_ counts every wait, sleeps too.
  if (waits_ > kMostIdleWaits || steps_.empty()) {
    // Nothing will ever come: end the innermost window rather than hang the test.
    ADD_FAILURE() << "the host waits for an event that no step gives";
    Post({PageEvent::Kind::kCancel, Innermost(), 0});
  }
}

}  // namespace ta::test
