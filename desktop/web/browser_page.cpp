/*
 * Bridges the Page interface to the JavaScript object taPage. Each EM_JS function at the top holds
 * a JavaScript body callable from C++, and the methods below convert arguments and results around
 * it: bools cross as 0 or 1, strings as pointers into wasm memory, and multiple results through
 * int pointers that the script fills. UTF8ToString copies the text into a JavaScript string, so
 * the page keeps no pointer once a call returns. The two wait methods share one function and
 * differ in what may wake it.
 */
#include "desktop/web/browser_page.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

// The bodies are JavaScript, which clang-format would break.
// clang-format off
// Texts cross as UTF-8 with their length; texts that come back are malloc'd
// by the page (taStringToC in web_glue.js) and freed here.
EM_JS(void, ta_page_open_window, (int window, int parent, const char* json, int modal),
      { taPage.openWindow(window, parent, JSON.parse(UTF8ToString(json)), modal != 0); });
EM_JS(void, ta_page_show_window, (int window), { taPage.showWindow(window); });
EM_JS(void, ta_page_close_window, (int window), { taPage.closeWindow(window); });
EM_JS(char*, ta_page_item_text, (int window, int id),
      { return taStringToC(taPage.itemText(window, id)); });
// The size bounds the read, so the text needs no terminator; a NUL byte inside it would still end
// it early.
EM_JS(void, ta_page_set_item_text, (int window, int id, const char* text, int size),
      { taPage.setItemText(window, id, UTF8ToString(text, size)); });
EM_JS(int, ta_page_is_checked, (int window, int id),
      { return taPage.isChecked(window, id) ? 1 : 0; });
EM_JS(void, ta_page_check, (int window, int id, int checked),
      { taPage.check(window, id, checked != 0); });
EM_JS(int, ta_page_combo_index, (int window, int id), { return taPage.comboIndex(window, id); });
EM_JS(void, ta_page_set_combo_index, (int window, int id, int index),
      { taPage.setComboIndex(window, id, index); });
EM_JS(void, ta_page_focus, (int window, int id), { taPage.focus(window, id); });
EM_JS(void, ta_page_enable, (int window, int id, int enabled),
      { taPage.enable(window, id, enabled != 0); });
EM_JS(void, ta_page_set_progress, (int window, int id, int low, int high, int position),
      { taPage.setProgress(window, id, low, high, position); });
EM_JS(void, ta_page_append_menu_entry, (int window, const char* text, int size, int command),
      { taPage.appendMenuEntry(window, UTF8ToString(text, size), command); });
// The rectangle's four numbers into `rect` (x, y, width, height).
EM_JS(void, ta_page_control_rect, (int window, int index, int* rect), {
  const r = taPage.controlRect(window, index);
  HEAP32[(rect >> 2) + 0] = r.x;
  HEAP32[(rect >> 2) + 1] = r.y;
  HEAP32[(rect >> 2) + 2] = r.width;
  HEAP32[(rect >> 2) + 3] = r.height;
});
// `index` is the control's place in the template, unlike the calls above that find a control by
// id.
EM_JS(int, ta_page_shows_whole_text, (int window, int index, int width, double pointSize),
      { return taPage.showsWholeText(window, index, width, pointSize) ? 1 : 0; });
EM_JS(void, ta_page_fit_control, (int window, int index, int width, double pointSize),
      { taPage.fitControl(window, index, width, pointSize); });
EM_JS(void, ta_page_show_icon, (int window, const char* svg),
      { taPage.showIcon(window, UTF8ToString(svg)); });
EM_JS(void, ta_page_open_message_box, (int window, int parent, const char* json),
      { taPage.openMessageBox(window, parent, JSON.parse(UTF8ToString(json))); });
EM_JS(int, ta_page_open_in_new_tab, (const char* url),
      { return taPage.openInNewTab(UTF8ToString(url)) ? 1 : 0; });
EM_JS(char*, ta_page_browser_language, (), { return taStringToC(taPage.browserLanguage()); });
// Returns a null pointer for a missing key, so that it stays distinct from a stored empty string,
// which comes back as an allocated buffer holding just the terminator.
EM_JS(char*, ta_page_stored_value, (const char* key), {
  const value = taPage.storedValue(UTF8ToString(key));
  return value === null ? 0 : taStringToC(value);
});
EM_JS(void, ta_page_store_value, (const char* key, const char* value),
      { taPage.storeValue(UTF8ToString(key), UTF8ToString(value)); });
EM_JS(int, ta_page_holds_program_lock, (), { return taPage.holdsProgramLock() ? 1 : 0; });
EM_JS(int, ta_page_end_requested, (), { return taPage.endRequested() ? 1 : 0; });
EM_JS(void, ta_page_open_port_chooser, (int window), { taPage.openPortChooser(window); });
// The event's kind (PageEvent::Kind + 1), 0 for none.
EM_JS(int, ta_page_next_event, (int* window, int* id), {
  const event = taPage.nextEvent();
  if (!event) return 0;
  HEAP32[window >> 2] = event.window;
  HEAP32[id >> 2] = event.id;
  return event.kind + 1;
});
// clang-format on

namespace ta {

namespace {

// Takes ownership of a malloc'd, NUL-terminated text: copies it, then frees it, so the caller must
// not touch the pointer afterwards. Null gives an empty string.
std::string Taken(char* text) {
  if (!text) return {};
  std::string taken(text);
  std::free(text);
  return taken;
}

}  // namespace

void BrowserPage::OpenWindow(int window, int parent, const std::string& windowJson, bool modal) {
  // c_str() is needed here because the script gets no length and reads up to the terminator; the
  // pointer only has to live for the duration of the call.
  ta_page_open_window(window, parent, windowJson.c_str(), modal ? 1 : 0);
}

void BrowserPage::ShowWindow(int window) {
  ta_page_show_window(window);
}

void BrowserPage::CloseWindow(int window) {
  ta_page_close_window(window);
}

std::string BrowserPage::ItemText(int window, int id) {
  return Taken(ta_page_item_text(window, id));
}

void BrowserPage::SetItemText(int window, int id, std::string_view text) {
  // A string_view need not be NUL-terminated, so its length must go along with data(). The length
  // counts UTF-8 bytes, not characters: a text of three kana passes 9.
  ta_page_set_item_text(window, id, text.data(), static_cast<int>(text.size()));
}

bool BrowserPage::IsItemChecked(int window, int id) {
  return ta_page_is_checked(window, id) != 0;
}

void BrowserPage::CheckItem(int window, int id, bool checked) {
  ta_page_check(window, id, checked ? 1 : 0);
}

int BrowserPage::ItemComboIndex(int window, int id) {
  return ta_page_combo_index(window, id);
}

void BrowserPage::SetItemComboIndex(int window, int id, int index) {
  ta_page_set_combo_index(window, id, index);
}

void BrowserPage::FocusItem(int window, int id) {
  ta_page_focus(window, id);
}

void BrowserPage::EnableItem(int window, int id, bool enabled) {
  ta_page_enable(window, id, enabled ? 1 : 0);
}

void BrowserPage::SetProgress(int window, int id, int low, int high, int position) {
  ta_page_set_progress(window, id, low, high, position);
}

void BrowserPage::AppendMenuEntry(int window, std::string_view text, int command) {
  ta_page_append_menu_entry(window, text.data(), static_cast<int>(text.size()), command);
}

PixelRect BrowserPage::ControlRect(int window, int index) {
  // The script writes into this array through its address. HEAP32 is indexed in 32-bit units,
  // hence the shift by 2: a rect at byte address 4096 starts at element 1024, and its width lands
  // in element 1026, which is rect[2].
  int rect[4] = {};
  ta_page_control_rect(window, index, rect);
  return {rect[0], rect[1], rect[2], rect[3]};
}

bool BrowserPage::ShowsWholeText(int window, int index, int width, double pointSize) {
  return ta_page_shows_whole_text(window, index, width, pointSize) != 0;
}

void BrowserPage::FitControl(int window, int index, int width, double pointSize) {
  ta_page_fit_control(window, index, width, pointSize);
}

void BrowserPage::ShowIcon(int window, const std::string& svg) {
  ta_page_show_icon(window, svg.c_str());
}

void BrowserPage::OpenMessageBox(int window, int parent, const std::string& boxJson) {
  ta_page_open_message_box(window, parent, boxJson.c_str());
}

bool BrowserPage::OpenInNewTab(const std::string& url) {
  return ta_page_open_in_new_tab(url.c_str()) != 0;
}

std::string BrowserPage::BrowserLanguage() {
  return Taken(ta_page_browser_language());
}

std::optional<std::string> BrowserPage::StoredValue(const std::string& key) {
  char* value = ta_page_stored_value(key.c_str());
  // Must be tested before Taken, which would turn null into an empty string and make an absent key
  // look like a stored empty value.
  if (!value) return std::nullopt;
  return Taken(value);
}

void BrowserPage::StoreValue(const std::string& key, const std::string& value) {
  ta_page_store_value(key.c_str(), value.c_str());
}

bool BrowserPage::HoldsProgramLock() {
  return ta_page_holds_program_lock() != 0;
}

bool BrowserPage::EndRequested() {
  return ta_page_end_requested() != 0;
}

std::optional<PageEvent> BrowserPage::NextEvent() {
  // Filled by the script only when there is an event; without one the function returns 0 before
  // writing to either.
  int window = 0;
  int id = 0;
  const int kind = ta_page_next_event(&window, &id);
  if (kind == 0) return std::nullopt;
  // Undoes the shift by one that frees 0 to mean "no event": kClick is 0 and crosses as 1, kEnd is
  // 6 and crosses as 7. The page's numbers must therefore follow the order of PageEvent::Kind, and
  // a reordered enum needs the same change in the script.
  return PageEvent{static_cast<PageEvent::Kind>(kind - 1), window, id};
}

void BrowserPage::OpenPortChooser(int window) {
  ta_page_open_port_chooser(window);
}

namespace {

// Limits a wait to the range from 0 to 86,400,000 ms, one day, which fits an int. The lower bound
// matters because -1 means "no time-out" to ta_page_wait: a deadline already 5 ms past gives 0 and
// not an endless wait. A longer timeout is cut to a day, so a return does not prove that the full
// time has passed.
int WaitMs(std::chrono::milliseconds timeout) {
  return static_cast<int>(std::clamp<long long>(timeout.count(), 0, 24 * 3600 * 1000));
}

}  // namespace

void BrowserPage::Wait(std::optional<std::chrono::milliseconds> timeout, bool wakeOnEvent) {
  // Only an absent timeout becomes -1. Without wakeOnEvent the wake value is 0, so a waiting event
  // does not cut the wait short.
  ta_page_wait(timeout ? WaitMs(*timeout) : -1, wakeOnEvent ? kWakeOnEvent : 0);
}

void BrowserPage::WaitForPort(std::chrono::milliseconds timeout) {
  // Passes kWakeOnPort alone, so user events do not end this wait; they are left for a later
  // NextEvent.
  ta_page_wait(WaitMs(timeout), kWakeOnPort);
}

}  // namespace ta
