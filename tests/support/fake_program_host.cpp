/*
 * Plays a scripted user against dialog logic in place of a toolkit. One queue of steps serves
 * dialogs and message boxes alike, so its order is the order of events across nested runs:
 * RunModal takes the front step when it names its own template, ShowMessage when it is a message
 * step. With no step of its own next, RunModal fires timers instead, and a step or tick reaches
 * the logic through the FakeWindow, whose closing ends the loop. Timers and notices hold a
 * reference to their host and update it when destroyed, so the host must outlive them.
 */
#include "tests/support/fake_program_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "desktop/host/radio_group.h"
#include "desktop/host/tick_reentry.h"
#include "serial/channel.h"

namespace ta::test {

// The rounds of timers a window may take without a step of the user before the
// test is taken to hang.
constexpr int kIdleRoundsLimit = 1'000'000;

// Sits in the host's map under its id for as long as it lives, which is how FireTimers can tell
// that a tick has destroyed another timer. Ids only rise, so the map's order, and with it the
// firing order, is the order of creation.
class FakeTimer : public RepeatingTimer {
 public:
  FakeTimer(FakeProgramHost& host, std::function<void()> onTick)
      : host_(host), id_(host.nextTimer_++), onTick_(std::move(onTick)) {
    host_.timers_[id_] = this;
  }
  ~FakeTimer() override { host_.timers_.erase(id_); }
  void Start(std::chrono::milliseconds interval) override {
    interval_ = interval;
    running_ = true;
    reentry_.Started();
  }
  void Stop() override { running_ = false; }

  bool Running() const { return running_; }
  // Running, and not inside a tick of its own unless started anew in it.
  bool Due() const { return running_ && reentry_.MayTick(); }
  std::chrono::milliseconds Interval() const { return interval_; }
  void Fire() { reentry_.Run(onTick_); }

 private:
  FakeProgramHost& host_;
  int id_;
  std::function<void()> onTick_;
  std::chrono::milliseconds interval_{0};
  bool running_ = false;
  TickReentry reentry_;
};

// Counts as open for exactly its lifetime: the caller closes a notice by destroying it.
class FakeNotice : public NoticeWindow {
 public:
  explicit FakeNotice(FakeProgramHost& host) : host_(host) { ++host_.openNotices_; }
  ~FakeNotice() override { --host_.openNotices_; }
  void SetText(std::string_view text) override { host_.noticeTexts_.emplace_back(text); }

 private:
  FakeProgramHost& host_;
};

FakeWindow::FakeWindow(FakeProgramHost& host, DialogLogic& logic, FakeWindow* parent)
    : host_(host), logic_(logic), template_(logic.Template()), parent_(parent) {
  for (const ControlTemplate& control : template_.controls) {
    // Controls without an id cannot be looked up, so they keep no state.
    if (control.id == kNoControlId) continue;
    if (!control.text.empty()) {
      texts_[control.id] = host_.Translate(kTemplateTextContext, std::string(control.text).c_str());
    }
    if (control.kind == ControlKind::kComboBox) comboIndexes_[control.id] = -1;
  }
}

// An unknown id fails the test without stopping it, and the null result lets the caller return
// early. The plain readers, such as ItemText and IsItemChecked, skip this check and give an empty
// or default value.
const ControlTemplate* FakeWindow::Find(int id) const {
  const auto& controls = template_.controls;
  const auto found = std::find_if(controls.begin(), controls.end(),
                                  [id](const ControlTemplate& c) { return c.id == id; });
  if (found == controls.end()) {
    ADD_FAILURE() << "dialog " << template_.resourceId << " has no control " << id;
    return nullptr;
  }
  return &*found;
}

std::string FakeWindow::ItemText(int id) const {
  const auto found = texts_.find(id);
  return found == texts_.end() ? std::string() : found->second;
}

// The program's own text is held to neither the typing limit nor digits-only. Dropping the
// selection makes later typing append to this text instead of replacing it.
void FakeWindow::SetItemText(int id, std::string_view text) {
  if (!Find(id)) return;
  texts_[id] = std::string(text);
  selected_.erase(id);
}

void FakeWindow::FocusItem(int id) {
  focus_ = id;
  const ControlTemplate* control = Find(id);
  if (control && control->kind == ControlKind::kEdit) selected_.insert(id);
}

namespace {

// Characters, not bytes: a UTF-8 sequence counts once.
int CharacterCount(std::string_view text) {
  // UTF-8 continuation bytes have 10 as their top two bits, so only the others are counted: 一 is
  // E4 B8 80 and counts once, for E4.
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  }));
}

}  // namespace

void FakeWindow::Type(int id, std::string_view text) {
  const ControlTemplate* control = Find(id);
  if (!control || !shown_ || !IsEnabled(id)) return;
  if (control->kind != ControlKind::kEdit) {
    ADD_FAILURE() << "control " << id << " takes no typing";
    return;
  }
  std::string& value = texts_[id];
  // A selected text goes even when every typed character is then refused.
  if (selected_.erase(id)) value.clear();
  for (std::size_t at = 0; at < text.size();) {
    // Takes a lead byte with its continuation bytes, so a character is accepted or refused whole.
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    const std::string_view character = text.substr(at, end - at);
    at = end;
    const bool digit =
        character.size() == 1 && std::isdigit(static_cast<unsigned char>(character[0]));
    if ((control->style & kDigitsOnly) && !digit) continue;
    // A limit of 0 means none. Typing "1a23456" into a digits-only edit with limit 4 leaves
    // "1234".
    if (control->typingLimit > 0 && CharacterCount(value) >= control->typingLimit) continue;
    value += character;
  }
}

bool FakeWindow::IsItemChecked(int id) const {
  return checked_.contains(id);
}

void FakeWindow::CheckItem(int id, bool checked) {
  const ControlTemplate* control = Find(id);
  if (!control) return;
  if (!checked) {
    checked_.erase(id);
    return;
  }
  // The group is cleared before the insert, so `id` ends up checked even if the group lists it.
  // Unchecking touches `id` alone and can leave a group with nothing checked.
  for (int other : RadioGroupOf(template_, id)) checked_.erase(other);
  checked_.insert(id);
}

int FakeWindow::ItemComboIndex(int id) const {
  const auto found = comboIndexes_.find(id);
  return found == comboIndexes_.end() ? -1 : found->second;
}

void FakeWindow::SetItemComboIndex(int id, int index) {
  const ControlTemplate* control = Find(id);
  if (!control) return;
  // With two items, 0 and 1 are kept and 2 becomes -1, no selection.
  const bool inList = index >= 0 && index < static_cast<int>(control->items.size());
  comboIndexes_[id] = inList ? index : -1;
}

void FakeWindow::EnableItem(int id, bool enabled) {
  if (!Find(id)) return;
  if (enabled) {
    disabled_.erase(id);
  } else {
    disabled_.insert(id);
  }
}

void FakeWindow::SetProgressRange(int id, int low, int high) {
  if (!Find(id)) return;
  bars_[id].low = low;
  bars_[id].high = high;
}

void FakeWindow::SetProgressPosition(int id, int position) {
  if (Find(id)) bars_[id].position = position;
}

FakeWindow::Bar FakeWindow::Progress(int id) const {
  const auto found = bars_.find(id);
  return found == bars_.end() ? Bar{} : found->second;
}

void FakeWindow::EndDialog(int result) {
  Close(result);
}

// The first close decides the result: after EndDialog(7), a later CloseOpenDialogs leaves 7 in
// place.
void FakeWindow::Close(int result) {
  if (!shown_) return;
  shown_ = false;
  result_ = result;
}

void FakeWindow::RunShownSteps() {
  // A step may ask for another.
  for (std::size_t i = 0; i < whenShown_.size() && shown_; ++i) {
    // Copied because the step may call RunWhenShown, and the growing vector could move the
    // function while it runs.
    const std::function<void()> step = whenShown_[i];
    step();
  }
  whenShown_.clear();
}

void FakeWindow::AppendSystemMenuEntry(std::string_view text, int command) {
  menuEntries_.emplace_back(std::string(text), command);
}

// A click on a hidden or disabled control does nothing, as for a real user. Check boxes and radio
// buttons change before OnCommand, so the logic reads the new state there; OK and Cancel return
// early and never reach OnCommand.
void FakeWindow::Click(int id) {
  const ControlTemplate* control = Find(id);
  if (!control || !shown_ || !IsEnabled(id)) return;
  switch (control->kind) {
    case ControlKind::kPushButton:
      if (id == kIdOk) return logic_.OnOK();
      if (id == kIdCancel) return logic_.OnCancel();
      break;
    case ControlKind::kCheckBox:
      CheckItem(id, !IsItemChecked(id));
      break;
    case ControlKind::kRadioButton:
      CheckItem(id, true);
      break;
    default:
      ADD_FAILURE() << "control " << id << " cannot be clicked";
      return;
  }
  logic_.OnCommand(id);
}

namespace {

// The hosts alive, the newest last: the link's waits tick its timers.
std::vector<FakeProgramHost*>& LiveHosts() {
  static std::vector<FakeProgramHost*> hosts;
  return hosts;
}

}  // namespace

FakeProgramHost::FakeProgramHost() {
  LiveHosts().push_back(this);
  // As a real host's windows, the timers tick while the link waits.
  SetIdleHook([] {
    // Looked up at each wait, not captured, so once the newest host is gone the one before it
    // takes over.
    FakeProgramHost& host = *LiveHosts().back();
    // A tick fired from here may itself wait on the link; without the guard that wait would start
    // another round inside this one.
    if (host.inIdleHook_) return;
    host.inIdleHook_ = true;
    host.FireTimers();
    host.inIdleHook_ = false;
  });
}

FakeProgramHost::~FakeProgramHost() {
  std::erase(LiveHosts(), this);
  // The hook takes the last live host, so it must go when none is left.
  if (LiveHosts().empty()) SetIdleHook({});
}

FakeProgramHost& FakeProgramHost::OnDialog(int resourceId, DialogStep step) {
  steps_.push_back({resourceId, std::move(step), {}});
  return *this;
}

FakeProgramHost& FakeProgramHost::OnMessage(MessageStep step) {
  // Template id 0 marks a message step; no dialog step should use it.
  steps_.push_back({0, {}, std::move(step)});
  return *this;
}

FakeProgramHost& FakeProgramHost::AnswerMessage(MessageAnswer answer) {
  return OnMessage([answer](const FakeMessage&) { return answer; });
}

int FakeProgramHost::RunModal(DialogLogic& logic, DialogWindow* parent) {
  FakeWindow window(*this, logic, dynamic_cast<FakeWindow*>(parent));
  // Listed before OnInitDialog, so CloseOpenDialogs can already end a dialog that is still
  // opening.
  windows_.push_back(&window);
  logic.Attach(&window);
  logic.OnInitDialog();
  window.RunShownSteps();
  int idleRounds = 0;
  while (window.IsShown()) {
    if (!steps_.empty() && steps_.front().resourceId == window.TemplateId()) {
      // Taken off the queue before it runs, since the step may open a dialog or message box that
      // needs the next step at the front.
      const Step step = std::move(steps_.front());
      steps_.pop_front();
      step.dialog(window);
      idleRounds = 0;
      continue;
    }
    const bool ticked = !FireTimers().empty();
    if (!window.IsShown()) break;
    // Only rounds of timers in a row count towards the limit; a user's step resets it. If nothing
    // ticked, no later round could change anything, so the run fails at once.
    if (ticked && ++idleRounds < kIdleRoundsLimit) continue;
    ADD_FAILURE() << "dialog " << window.TemplateId() << " stays up with nothing to do";
    window.Close(kIdCancel);
  }
  logic.Attach(nullptr);
  windows_.erase(std::find(windows_.begin(), windows_.end(), &window));
  return window.Result();
}

std::unique_ptr<NoticeWindow> FakeProgramHost::ShowNotice(const DialogTemplate& /*dialogTemplate*/,
                                                          int /*textId*/, DialogWindow* parent) {
  noticeParents_.push_back(parent ? parent->TemplateId() : 0);
  return std::make_unique<FakeNotice>(*this);
}

void FakeProgramHost::OpenHelp(DialogWindow* parent) {
  helpRequests_.push_back(parent ? parent->TemplateId() : 0);
}

MessageAnswer FakeProgramHost::ShowMessage(DialogWindow* parent, std::string_view text,
                                           MessageIcon icon, MessageButtons buttons) {
  const FakeMessage message{std::string(text), icon, buttons, parent ? parent->TemplateId() : 0};
  // Recorded before the script is checked, so an unanswered message shows up in Messages() too.
  messages_.push_back(message);
  if (steps_.empty() || steps_.front().resourceId != 0) {
    ADD_FAILURE() << "a message nobody answers: " << message.text;
    return AnswerWhenClosed(buttons);
  }
  const Step step = std::move(steps_.front());
  steps_.pop_front();
  ++openMessages_;
  const MessageAnswer answer = step.message(message);
  --openMessages_;
  // Read before the reset below. With nested boxes the flag stays until the outermost returns, so
  // each of them answers as closed.
  const bool endedFromOutside = messageEndedFromOutside_;
  if (openMessages_ == 0) messageEndedFromOutside_ = false;
  return endedFromOutside ? AnswerWhenClosed(buttons) : answer;
}

std::unique_ptr<RepeatingTimer> FakeProgramHost::MakeTimer(std::function<void()> onTick) {
  return std::make_unique<FakeTimer>(*this, std::move(onTick));
}

std::string FakeProgramHost::Translate(const char* /*context*/, const char* source) const {
  return source;
}

void FakeProgramHost::CloseOpenDialogs() {
  if (openMessages_ > 0) messageEndedFromOutside_ = true;
  // Innermost first. Close only marks a window, and each RunModal removes its own entry later, so
  // the list holds still during this loop.
  for (auto window = windows_.rbegin(); window != windows_.rend(); ++window) {
    (*window)->Close(kIdCancel);
  }
}

// One round ignores the intervals: a 10 ms and a 1000 ms timer each fire once. The ids are
// collected first, so a timer made or started during the round waits for the next one.
std::vector<std::chrono::milliseconds> FakeProgramHost::FireTimers() {
  std::vector<int> due;
  for (const auto& [id, timer] : timers_) {
    if (timer->Due()) due.push_back(id);
  }
  std::vector<std::chrono::milliseconds> fired;
  for (int id : due) {
    // A tick may stop or destroy other timers.
    const auto found = timers_.find(id);
    if (found == timers_.end() || !found->second->Due()) continue;
    // Noted before the tick, which may restart the timer with another interval.
    fired.push_back(found->second->Interval());
    found->second->Fire();
  }
  return fired;
}

// The condition is tested before each round and once more at the end, so one met by the last
// allowed round still gives true.
bool FakeProgramHost::FireTimersUntil(const std::function<bool()>& reached, int maxRounds) {
  for (int round = 0; round < maxRounds && !reached(); ++round) {
    if (FireTimers().empty()) break;
  }
  return reached();
}

std::vector<std::chrono::milliseconds> FakeProgramHost::RunningTimers() const {
  std::vector<std::chrono::milliseconds> running;
  for (const auto& [id, timer] : timers_) {
    // Includes a timer that is inside its own tick, which FireTimers would pass over.
    if (timer->Running()) running.push_back(timer->Interval());
  }
  return running;
}

void FakeProgramHost::RequestEnd() {
  AbandonLink();
  // Without a WatchTermination call there is nobody to tell, and calling an empty std::function
  // would throw.
  if (endRequested_) endRequested_();
}

}  // namespace ta::test
