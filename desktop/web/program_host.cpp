#include "desktop/web/program_host.h"

#include <algorithm>

#include "desktop/host/tick_reentry.h"
#include "desktop/web/dialog_window.h"
#include "desktop/web/help.h"
#include "desktop/web/link_idle.h"
#include "desktop/web/stored_port.h"
#include "desktop/web/text_fit.h"
#include "desktop/web/window_json.h"
#include "serial/channel.h"

namespace ta {

// A timer on the host's clock, run from the modal loops and the link's idle
// hook. As with Qt's and Windows' timers, a tick does not run again while it
// runs (a serial wait inside it runs the due timers), unless the timer was
// started anew meanwhile: a tick that arms the next one first gets it under
// a message box that it shows.
class WebRepeatingTimer : public RepeatingTimer {
 public:
  WebRepeatingTimer(WebProgramHost& host, int id, std::function<void()> onTick)
      : host_(host), id_(id), onTick_(std::move(onTick)) {
    host_.timers_[id_] = this;
  }
  ~WebRepeatingTimer() override { host_.timers_.erase(id_); }

  void Start(std::chrono::milliseconds interval) override {
    interval_ = std::max(interval, std::chrono::milliseconds(1));
    dueMs_ = host_.clock_->Milliseconds() + interval_.count();
    reentry_.Started();
  }
  void Stop() override { dueMs_.reset(); }

  std::optional<std::int64_t> DueMs() const { return dueMs_; }

  // Due at `nowMs`: the next tick is armed, then this one runs.
  void Tick(std::int64_t nowMs) {
    if (!dueMs_ || *dueMs_ > nowMs) return;
    // Keeps the period's grid unless the ticks fell behind it.
    *dueMs_ += interval_.count();
    if (*dueMs_ <= nowMs) *dueMs_ = nowMs + interval_.count();
    reentry_.Run(onTick_);
  }

 private:
  WebProgramHost& host_;
  int id_;
  std::function<void()> onTick_;
  std::chrono::milliseconds interval_{1};
  std::optional<std::int64_t> dueMs_;
  TickReentry reentry_;
};

namespace {

// The notice: a window without modality, gone with this object.
class WebNoticeWindow : public NoticeWindow {
 public:
  WebNoticeWindow(Page& page, int handle, int textId)
      : page_(page), handle_(handle), textId_(textId) {}
  ~WebNoticeWindow() override { page_.CloseWindow(handle_); }

  // The caller's next wait on the link gives the page its turn, which paints it.
  void SetText(std::string_view text) override { page_.SetItemText(handle_, textId_, text); }

 private:
  Page& page_;
  int handle_;
  int textId_;
};

}  // namespace

WebProgramHost::WebProgramHost(std::string programName, Page& page, std::shared_ptr<Clock> clock,
                               TextTranslation translation)
    : programName_(std::move(programName)),
      page_(page),
      clock_(std::move(clock)),
      translation_(std::move(translation)) {
  InstallLinkIdleHook([this] { OnLinkIdle(); });
}

WebProgramHost::~WebProgramHost() {
  RemoveLinkIdleHook();
}

void WebProgramHost::OnLinkIdle() {
  if (endRequested_ && page_.EndRequested()) AbandonLink();
  RunDueTimers();
}

int WebProgramHost::HandleOf(DialogWindow* window) const {
  // Every DialogWindow this host hands out is one of its own.
  return window ? static_cast<WebDialogWindow*>(window)->Handle() : 0;
}

WebProgramHost::Layer* WebProgramHost::Find(int handle) {
  const auto layer = std::find_if(layers_.begin(), layers_.end(),
                                  [handle](const Layer& l) { return l.handle == handle; });
  return layer == layers_.end() ? nullptr : &*layer;
}

bool WebProgramHost::RunDueTimers() {
  const std::int64_t now = clock_->Milliseconds();
  std::vector<int> due;
  for (const auto& [id, timer] : timers_) {
    if (timer->DueMs() && *timer->DueMs() <= now) due.push_back(id);
  }
  for (const int id : due) {
    // A tick before may have ended this timer, or a nested loop run it.
    if (const auto timer = timers_.find(id); timer != timers_.end()) timer->second->Tick(now);
  }
  return !due.empty();
}

std::optional<std::chrono::milliseconds> WebProgramHost::UntilNextTimer() const {
  std::optional<std::int64_t> next;
  for (const auto& entry : timers_) {
    const auto due = entry.second->DueMs();
    if (due && (!next || *due < *next)) next = due;
  }
  if (!next) return std::nullopt;
  return std::chrono::milliseconds(std::max<std::int64_t>(*next - clock_->Milliseconds(), 0));
}

void WebProgramHost::DispatchNext() {
  // Each step ends the call, so that the loop sees a window a tick has ended.
  if (RunDueTimers()) return;
  // Steps asked for after their window showed run from the loop, not inside the asking.
  for (const Layer& layer : std::vector(layers_)) {
    if (layer.window && Find(layer.handle) && layer.window->HasDueSteps()) {
      layer.window->RunShownSteps();
      return;
    }
  }
  if (const auto event = page_.NextEvent()) {
    Dispatch(*event);
    return;
  }
  page_.Wait(UntilNextTimer(), true);
}

void WebProgramHost::HandlePageEvents() {
  while (const auto event = page_.NextEvent()) Dispatch(*event);
}

void WebProgramHost::Dispatch(const PageEvent& event) {
  if (event.kind == PageEvent::Kind::kEnd) {
    if (endRequested_) {
      AbandonLink();
      endRequested_();
    }
    return;
  }
  Layer* layer = Find(event.window);
  if (!layer) return;  // a window that has gone since
  if (event.kind == PageEvent::Kind::kShown) {
    if (layer->window) layer->window->RunShownSteps();
    return;
  }
  // Input reaches only the innermost window; what was queued for one below is dropped.
  if (layer != &layers_.back()) return;
  if (layer->window) {
    layer->window->HandleEvent(event);
  } else if (event.kind == PageEvent::Kind::kAnswer) {
    layer->answer = static_cast<MessageAnswer>(event.id);
  } else if (event.kind == PageEvent::Kind::kCancel) {
    layer->answer = layer->closedAnswer;
  }
}

int WebProgramHost::RunModal(DialogLogic& logic, DialogWindow* parent) {
  if (portChoiceWindow_ != 0 && logic.Template().resourceId == portChoiceWindow_) {
    const MessageAnswer chosen = RunAnsweredLayer(
        MessageAnswer::kCancel, [this](int handle) { page_.OpenPortChooser(handle); });
    return chosen == MessageAnswer::kOk ? kIdOk : kIdCancel;
  }
  WebDialogWindow window(page_, logic, NewHandle(), icon_);
  const WindowTextLookup lookup = [this](std::string_view text) {
    return Translate(kTemplateTextContext, std::string(text).c_str());
  };
  page_.OpenWindow(window.Handle(), HandleOf(parent), WindowJson(logic.Template(), lookup), true);
  FitTexts(page_, window.Handle(), logic.Template(), lookup);
  layers_.push_back({window.Handle(), &window, std::nullopt, MessageAnswer::kCancel});
  logic.Attach(&window);
  logic.OnInitDialog();
  if (!window.FocusGiven()) page_.FocusItem(window.Handle(), kNoControlId);
  if (window.IsShown()) page_.ShowWindow(window.Handle());
  while (window.IsShown()) DispatchNext();
  std::erase_if(layers_, [&window](const Layer& l) { return l.handle == window.Handle(); });
  page_.CloseWindow(window.Handle());
  logic.Attach(nullptr);
  return window.Result();
}

std::unique_ptr<NoticeWindow> WebProgramHost::ShowNotice(const DialogTemplate& dialogTemplate,
                                                         int textId, DialogWindow* parent) {
  const int handle = NewHandle();
  const WindowTextLookup lookup = [this](std::string_view text) {
    return Translate(kTemplateTextContext, std::string(text).c_str());
  };
  page_.OpenWindow(handle, HandleOf(parent), WindowJson(dialogTemplate, lookup), false);
  FitTexts(page_, handle, dialogTemplate, lookup);
  page_.ShowWindow(handle);
  return std::make_unique<WebNoticeWindow>(page_, handle, textId);
}

MessageAnswer WebProgramHost::ShowMessage(DialogWindow* parent, std::string_view text,
                                          MessageIcon icon, MessageButtons buttons) {
  const int parentHandle = HandleOf(parent);
  return RunAnsweredLayer(AnswerWhenClosed(buttons), [&](int handle) {
    page_.OpenMessageBox(
        handle, parentHandle,
        MessageBoxJson(programName_, text, icon, MessageBoxButtons(buttons, Language())));
  });
}

MessageAnswer WebProgramHost::RunAnsweredLayer(MessageAnswer closedAnswer,
                                               const std::function<void(int handle)>& open) {
  const int handle = NewHandle();
  open(handle);
  layers_.push_back({handle, nullptr, std::nullopt, closedAnswer});
  for (;;) {
    const Layer* layer = Find(handle);
    if (!layer || layer->answer) break;
    DispatchNext();
  }
  const MessageAnswer answer = Find(handle)->answer.value_or(closedAnswer);
  std::erase_if(layers_, [handle](const Layer& l) { return l.handle == handle; });
  page_.CloseWindow(handle);
  return answer;
}

std::unique_ptr<RepeatingTimer> WebProgramHost::MakeTimer(std::function<void()> onTick) {
  return std::make_unique<WebRepeatingTimer>(*this, nextTimerId_++, std::move(onTick));
}

std::string WebProgramHost::Translate(const char* context, const char* source) const {
  return translation_ ? translation_(context, source) : std::string(source);
}

WindowLanguage WebProgramHost::Language() const {
  return translation_ ? WindowLanguage::kEnglish : WindowLanguage::kJapanese;
}

void WebProgramHost::OpenHelp(DialogWindow* parent) {
  if (helpGuide_.empty()) return;
  OpenHelpGuide(page_, *this, parent, helpGuide_);
}

void WebProgramHost::CloseOpenDialogs() {
  for (Layer& layer : layers_) {
    if (layer.window) {
      layer.window->EndDialog(kIdCancel);
    } else if (!layer.answer) {
      layer.answer = layer.closedAnswer;
    }
  }
}

bool WebProgramHost::ClaimSingleInstance() {
  return page_.HoldsProgramLock();
}

std::string WebProgramHost::StoredPort() const {
  return ReadStoredPort(page_, programName_);
}

void WebProgramHost::StorePort(const std::string& portName) {
  WriteStoredPort(page_, programName_, portName);
}

void WebProgramHost::WatchTermination(std::function<void()> endRequested) {
  endRequested_ = std::move(endRequested);
}

}  // namespace ta
