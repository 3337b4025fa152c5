#include "tests/support/fake_page.h"

#include <gtest/gtest.h>

namespace ta::test {

namespace {
// A run that still waits after this many waits with nothing to come has hung.
constexpr int kMostIdleWaits = 1000;
}  // namespace

int FakePage::Innermost() const {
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
  const PageEvent event = events_.front();
  events_.pop_front();
  return event;
}

void FakePage::Wait(std::optional<std::chrono::milliseconds> timeout, bool wakeOnEvent) {
  ++waits_;
  if (!wakeOnEvent) {
    ++sleeps_;
    if (timeout) clock_->Advance(*timeout);
    return;
  }
  if (!steps_.empty() && steps_.front()(*this)) {
    steps_.pop_front();
    return;
  }
  if (!events_.empty()) return;
  if (timeout) {
    clock_->Advance(*timeout);
    return;
  }
  if (waits_ > kMostIdleWaits || steps_.empty()) {
    // Nothing will ever come: end the innermost window rather than hang the test.
    ADD_FAILURE() << "the host waits for an event that no step gives";
    Post({PageEvent::Kind::kCancel, Innermost(), 0});
  }
}

}  // namespace ta::test
