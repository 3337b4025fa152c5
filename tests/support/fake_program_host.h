// A dialog host without a toolkit, for the dialogs' logic in tests: a modal run
// calls the logic's OnInitDialog, then plays the scripted user's steps for that
// dialog; message boxes take their answers from the script and are recorded.
// Timers fire when the test fires them, when a modal run has nothing else to
// do, and in the link's waits (its idle hook, as a real host's). Each window
// keeps its controls' state by id, for the steps and the test to read and
// change. It keeps the host's contract (desktop/host/contract.md) as the
// other hosts do; tests/unit/host runs the contract's suite on it.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "desktop/host/dialog_logic.h"
#include "desktop/host/program_host.h"

namespace ta::test {

class FakeProgramHost;
class FakeTimer;

// One dialog while it is up.
class FakeWindow : public DialogWindow {
 public:
  FakeWindow(FakeProgramHost& host, DialogLogic& logic, FakeWindow* parent);

  int TemplateId() const override { return template_.resourceId; }
  std::string ItemText(int id) const override;
  void SetItemText(int id, std::string_view text) override;
  bool IsItemChecked(int id) const override;
  void CheckItem(int id, bool checked) override;
  int ItemComboIndex(int id) const override;
  void SetItemComboIndex(int id, int index) override;
  // An edit's whole text is selected too, and typing replaces it.
  void FocusItem(int id) override;
  void EnableItem(int id, bool enabled) override;
  void SetProgressRange(int id, int low, int high) override;
  void SetProgressPosition(int id, int position) override;
  bool IsShown() const override { return shown_; }
  void EndDialog(int result) override;
  void AppendSystemMenuEntry(std::string_view text, int command) override;
  void ShowProgramIcon() override { iconShown_ = true; }
  // Run by the modal run once OnInitDialog is done, before the user's steps.
  void RunWhenShown(std::function<void()> step) override { whenShown_.push_back(std::move(step)); }

  // What the user does: a button, check box or radio button clicked (OK and
  // Cancel to the logic's OnOK and OnCancel); Enter; Esc or the close box; a
  // window menu command.
  void Click(int id);
  // Types `text` into edit `id` as a keyboard would: past its typing limit
  // nothing more, and in a digits-only edit only digits.
  void Type(int id, std::string_view text);
  void PressEnter() { logic_.OnOK(); }
  void PressEscape() { logic_.OnCancel(); }
  void ChooseSystemCommand(int command) { logic_.OnSysCommand(command); }
  void PressHelpKey() { logic_.OnHelp(); }

  struct Bar {
    int low = 0;
    int high = 100;
    int position = 0;
  };
  Bar Progress(int id) const;
  bool IsEnabled(int id) const { return !disabled_.contains(id); }
  int Focus() const { return focus_; }
  // The text of edit `id` while the whole of it is selected, else "".
  std::string SelectedText(int id) const { return selected_.contains(id) ? ItemText(id) : ""; }
  bool IconShown() const { return iconShown_; }
  FakeWindow* Parent() const { return parent_; }
  int Result() const { return result_; }
  // The window menu's added entries: text and command.
  const std::vector<std::pair<std::string, int>>& MenuEntries() const { return menuEntries_; }

  // Ended by the host, not by the logic (the program ended from outside).
  void Close(int result);
  // Runs the steps RunWhenShown was given, in order, while the window is up.
  void RunShownSteps();

 private:
  const ControlTemplate* Find(int id) const;

  FakeProgramHost& host_;
  DialogLogic& logic_;
  const DialogTemplate& template_;
  FakeWindow* parent_;
  std::map<int, std::string> texts_;
  std::set<int> checked_;
  std::map<int, int> comboIndexes_;
  std::map<int, Bar> bars_;
  std::set<int> disabled_;
  std::set<int> selected_;  // edits whose whole text is selected
  std::vector<std::pair<std::string, int>> menuEntries_;
  std::vector<std::function<void()>> whenShown_;
  int focus_ = kNoControlId;
  bool shown_ = true;
  bool iconShown_ = false;
  int result_ = 0;
};

// A message box as it came up.
struct FakeMessage {
  std::string text;
  MessageIcon icon = MessageIcon::kNone;
  MessageButtons buttons = MessageButtons::kOk;
  int parentTemplate = 0;  // the owner's template id, 0 for none
};

class FakeProgramHost : public ProgramHost {
 public:
  using DialogStep = std::function<void(FakeWindow&)>;
  using MessageStep = std::function<MessageAnswer(const FakeMessage&)>;

  FakeProgramHost();
  ~FakeProgramHost() override;

  // The script, played in order. A dialog's step runs once the dialog built
  // from template `resourceId` is up and innermost; a window still up after
  // its steps, with none of its own next, fails the test and is cancelled.
  FakeProgramHost& OnDialog(int resourceId, DialogStep step);
  FakeProgramHost& OnMessage(MessageStep step);
  FakeProgramHost& AnswerMessage(MessageAnswer answer);
  bool Done() const { return steps_.empty(); }

  const std::vector<FakeMessage>& Messages() const { return messages_; }
  // The texts each notice window was given, in order.
  const std::vector<std::string>& NoticeTexts() const { return noticeTexts_; }
  // Notice windows up now.
  int OpenNotices() const { return openNotices_; }
  // The owner's template id of each notice window, in order, 0 for none.
  const std::vector<int>& NoticeParents() const { return noticeParents_; }
  // The owner's template id each time the help was asked for, 0 for none.
  const std::vector<int>& HelpRequests() const { return helpRequests_; }
  void SetLanguage(WindowLanguage language) { language_ = language; }
  // The dialogs up now, innermost last.
  const std::vector<FakeWindow*>& OpenWindows() const { return windows_; }

  // Fires every running timer once; the intervals of those that ran.
  std::vector<std::chrono::milliseconds> FireTimers();
  // Fires rounds of timers until `reached` holds; false when no timer runs any
  // more or after `maxRounds` without it.
  bool FireTimersUntil(const std::function<bool()>& reached, int maxRounds = 100'000);
  std::vector<std::chrono::milliseconds> RunningTimers() const;

  // The program's run.
  void SetOtherCopyRunning(bool running) { otherCopyRunning_ = running; }
  void SetStoredPort(std::optional<std::string> port) { storedPort_ = std::move(port); }
  const std::optional<std::string>& StoredPortValue() const { return storedPort_; }
  // The platform asks the program to end: the link is abandoned, then the watcher told.
  void RequestEnd();
  // True while a message box is up once CloseOpenDialogs has ended it: its
  // step should end too, and the box answers as closed whatever the step says.
  bool MessageEndedFromOutside() const { return messageEndedFromOutside_; }

  int RunModal(DialogLogic& logic, DialogWindow* parent) override;
  std::unique_ptr<NoticeWindow> ShowNotice(const DialogTemplate& dialogTemplate, int textId,
                                           DialogWindow* parent = nullptr) override;
  MessageAnswer ShowMessage(DialogWindow* parent, std::string_view text, MessageIcon icon,
                            MessageButtons buttons = MessageButtons::kOk) override;
  std::unique_ptr<RepeatingTimer> MakeTimer(std::function<void()> onTick) override;
  // The source text itself: the windows speak Japanese.
  std::string Translate(const char* context, const char* source) const override;
  // Japanese unless SetLanguage said otherwise (Translate stays the source).
  WindowLanguage Language() const override { return language_; }
  void OpenHelp(DialogWindow* parent) override;
  void CloseOpenDialogs() override;

  bool ClaimSingleInstance() override { return !otherCopyRunning_; }
  std::string StoredPort() const override { return storedPort_.value_or(""); }
  void StorePort(const std::string& portName) override { storedPort_ = portName; }
  void WatchTermination(std::function<void()> endRequested) override {
    endRequested_ = std::move(endRequested);
  }

 private:
  friend class FakeTimer;
  friend class FakeNotice;
  struct Step {
    int resourceId = 0;  // 0: a message step
    DialogStep dialog;
    MessageStep message;
  };

  std::deque<Step> steps_;
  std::vector<FakeMessage> messages_;
  std::vector<std::string> noticeTexts_;
  int openNotices_ = 0;
  std::vector<int> noticeParents_;
  std::vector<int> helpRequests_;
  WindowLanguage language_ = WindowLanguage::kJapanese;
  std::vector<FakeWindow*> windows_;
  int openMessages_ = 0;
  bool messageEndedFromOutside_ = false;
  bool inIdleHook_ = false;
  std::map<int, FakeTimer*> timers_;
  int nextTimer_ = 0;
  bool otherCopyRunning_ = false;
  std::optional<std::string> storedPort_;
  std::function<void()> endRequested_;
};

}  // namespace ta::test
