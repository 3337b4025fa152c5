// The ProgramHost of a program in a browser page: each window built by the
// page as HTML from its template, modal runs as loops on the one C++ stack
// that give the page its turn until its next event (a click, a key, a tick),
// as a Windows modal loop pulls its messages; message boxes captioned with the
// program's name; timers on the page's Worker clock; the port in the page's
// local storage; one copy across the browser's tabs by the page's lock. While
// it lives it installs the link's idle hook: while a step waits on the
// adapter, the due timers run (user input stays queued) and a page going away
// abandons the link at once.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/host/program_host.h"
#include "desktop/web/page.h"
#include "serial/clock.h"

namespace ta {

class WebDialogWindow;
class WebRepeatingTimer;

class WebProgramHost : public ProgramHost {
 public:
  // `programName` captions the message boxes and names the stored port's key.
  // No translation shows the Japanese texts.
  WebProgramHost(std::string programName, Page& page, std::shared_ptr<Clock> clock,
                 TextTranslation translation = {});
  ~WebProgramHost() override;
  WebProgramHost(const WebProgramHost&) = delete;
  WebProgramHost& operator=(const WebProgramHost&) = delete;

  // The help guide OpenHelp opens in a new tab: a file beside the page. None: no help.
  void SetHelpGuide(std::string fileName) { helpGuide_ = std::move(fileName); }
  // The program's icon as an SVG image (ProgramIconSvg); none shows no icon.
  void SetProgramIcon(std::string svg) { icon_ = std::move(svg); }
  // The window of template `resourceId`, the COM1–COM9 choice, runs as the
  // browser's port chooser instead (Web Serial names no COM ports): kIdOk once
  // the user chose a port, kIdCancel when not. 0: none.
  void SetPortChoiceWindow(int resourceId) { portChoiceWindow_ = resourceId; }

  // Handles the events the page has queued, now, as a window procedure
  // handles a message sent to it (a test's hand clicks so).
  void HandlePageEvents();
  // Runs the timers that are due; false when none was.
  bool RunDueTimers();
  // Time until the next timer is due; none while no timer runs.
  std::optional<std::chrono::milliseconds> UntilNextTimer() const;

  int RunModal(DialogLogic& logic, DialogWindow* parent) override;
  std::unique_ptr<NoticeWindow> ShowNotice(const DialogTemplate& dialogTemplate, int textId,
                                           DialogWindow* parent = nullptr) override;
  MessageAnswer ShowMessage(DialogWindow* parent, std::string_view text, MessageIcon icon,
                            MessageButtons buttons = MessageButtons::kOk) override;
  std::unique_ptr<RepeatingTimer> MakeTimer(std::function<void()> onTick) override;
  std::string Translate(const char* context, const char* source) const override;
  WindowLanguage Language() const override;
  // The guide in a new tab (help.h); a tab the browser refused gives the help failure message.
  void OpenHelp(DialogWindow* parent) override;
  void CloseOpenDialogs() override;

  bool ClaimSingleInstance() override;
  std::string StoredPort() const override;
  void StorePort(const std::string& portName) override;
  void WatchTermination(std::function<void()> endRequested) override;

 private:
  friend class WebRepeatingTimer;
  // A window or message box up now, innermost last.
  struct Layer {
    int handle = 0;
    WebDialogWindow* window = nullptr;  // null for a message box
    std::optional<MessageAnswer> answer;
    MessageAnswer closedAnswer = MessageAnswer::kCancel;
  };

  // The link waits: the due timers, and the link abandoned once the page goes away.
  void OnLinkIdle();

  int NewHandle() { return nextHandle_++; }
  int HandleOf(DialogWindow* window) const;
  Layer* Find(int handle);
  // Takes the page's next event, or gives the page its turn until one comes or
  // a timer is due, and handles it.
  void DispatchNext();
  void Dispatch(const PageEvent& event);
  // Runs `open` for a new layer without a window of its own (a message box, the
  // port chooser) and the loop until the page answers it; its answer.
  MessageAnswer RunAnsweredLayer(MessageAnswer closedAnswer,
                                 const std::function<void(int handle)>& open);

  std::string programName_;
  Page& page_;
  std::shared_ptr<Clock> clock_;
  TextTranslation translation_;
  std::string helpGuide_;
  std::string icon_;
  int portChoiceWindow_ = 0;
  std::vector<Layer> layers_;
  std::map<int, WebRepeatingTimer*> timers_;
  int nextTimerId_ = 1;
  int nextHandle_ = 1;
  std::function<void()> endRequested_;
};

}  // namespace ta
