/*
 * Gives a program its dialogs, notices, message boxes, timers and help on Win32. A service window
 * that is never shown receives timer ticks, the end of the session and requests to close from
 * outside, and Service passes them to the timers or the termination callback. Modal dialogs are
 * listed in openDialogs_ while they run and notices in notices_, so that CloseOpenDialogs can tell
 * both from the system's message boxes. Timers and notices refer back to the host's members, so
 * the host must outlive them.
 */
#include "desktop/win32/program_host.h"

#include <commctrl.h>

#include <algorithm>

#include "base/win32_stored_port.h"
#include "base/win32_text.h"
#include "desktop/host/help_failure.h"
#include "desktop/host/tick_reentry.h"
#include "desktop/win32/dialog_template_bytes.h"
#include "desktop/win32/dialog_window.h"
#include "desktop/win32/help.h"
#include "desktop/win32/link_idle.h"
#include "desktop/win32/program_identity.h"
#include "serial/channel.h"

namespace ta {

// Counts the running copies of the exe, from -1 for none: the section is
// shared by every process that runs this exe file.
LONG g_instanceCounter __attribute__((section(".shared"), shared)) = -1;

namespace {

constexpr wchar_t kServiceClass[] = L"ZEL.ProgramHost";
// Posted to the service window: run the termination callback from the loop.
constexpr UINT kEndRequestedMessage = WM_APP + 1;
// The system's dialog class. Our own dialogs and notices have it too, as their templates name no
// class, so the class alone does not mark a message box.
constexpr wchar_t kDialogClass[] = L"#32770";

HINSTANCE ProgramInstance() {
  return ::GetModuleHandleW(nullptr);
}

// A null window gives a null handle, which the callers pass on as "no owner".
HWND HandleOf(DialogWindow* window) {
  // Every DialogWindow this host hands out is one of its own.
  return window ? static_cast<Win32DialogWindow*>(window)->Handle() : nullptr;
}

UINT MessageBoxStyle(MessageIcon icon, MessageButtons buttons) {
  // The first button is the default for all boxes, and the box comes to the foreground even if
  // another program is in use.
  UINT style = MB_DEFBUTTON1 | MB_SETFOREGROUND;
  switch (icon) {
    case MessageIcon::kNone:
      break;
    case MessageIcon::kInformation:
      style |= MB_ICONINFORMATION;
      break;
    case MessageIcon::kWarning:
      style |= MB_ICONWARNING;
      break;
    case MessageIcon::kQuestion:
      style |= MB_ICONQUESTION;
      break;
  }
  switch (buttons) {
    case MessageButtons::kOk:
      return style | MB_OK;
    case MessageButtons::kOkCancel:
      return style | MB_OKCANCEL;
    case MessageButtons::kYesNo:
      return style | MB_YESNO;
    case MessageButtons::kYesNoCancel:
      return style | MB_YESNOCANCEL;
  }
  // Reached just for a value outside the enumerators; with no button bits, the box has a single OK
  // button.
  return style;
}

MessageAnswer AnswerOf(int pressed, MessageButtons buttons) {
  switch (pressed) {
    case IDOK:
      return MessageAnswer::kOk;
    case IDYES:
      return MessageAnswer::kYes;
    case IDNO:
      return MessageAnswer::kNo;
    default:  // Cancel, or the box closed (also by CloseOpenDialogs)
      return AnswerWhenClosed(buttons);
  }
}

// Owns the notice's window: it is destroyed with this object. Its handle stays in the host's set
// in between, which keeps CloseOpenDialogs from ending it as a message box.
class Win32NoticeWindow : public NoticeWindow {
 public:
  Win32NoticeWindow(HWND window, int textId, std::set<HWND>& notices)
      : window_(window), textId_(textId), notices_(notices) {
    notices_.insert(window_);
  }
  ~Win32NoticeWindow() override {
    // Leaves the set first, so that the set never holds a destroyed window's handle.
    notices_.erase(window_);
    ::DestroyWindow(window_);
  }

  void SetText(std::string_view text) override {
    ::SetDlgItemTextW(window_, textId_, WideFromUtf8(std::string(text)).c_str());
    // The caller blocks next: paint now, children included.
    ::RedrawWindow(window_, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }

 private:
  HWND window_;
  int textId_;
  std::set<HWND>& notices_;
};

// The hosts alive: the first installs the link's idle hook, the last removes it.
int& LiveHosts() {
  // Shared by all hosts of the process, because there is a single idle hook for them.
  static int count = 0;
  return count;
}

// A notice has no logic behind it: its commands go unhandled, and the owner of the NoticeWindow
// decides when it closes.
INT_PTR CALLBACK NoticeProcedure(HWND, UINT message, WPARAM, LPARAM) {
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

}  // namespace

// A timer of the service window. As with Qt's timers, a tick does not run
// again while it runs (a serial wait inside it dispatches timers), unless the
// timer was started anew meanwhile: a tick that arms the next one first gets
// it under a message box that it shows.
class Win32RepeatingTimer : public RepeatingTimer {
 public:
  // Takes its place in the host's map under its id, by which Service finds it; no tick comes
  // before Start.
  Win32RepeatingTimer(Win32ProgramHost& host, UINT_PTR id, std::function<void()> onTick)
      : host_(host), id_(id), onTick_(std::move(onTick)) {
    host_.timers_[id_] = this;
  }
  ~Win32RepeatingTimer() override {
    // KillTimer does not take back a WM_TIMER already in the queue; once the entry is gone,
    // Service finds no timer for it and drops it.
    Stop();
    host_.timers_.erase(id_);
  }

  void Start(std::chrono::milliseconds interval) override {
    // SetTimer has a lower bound, applied here openly: an interval of 0 or 5 ms becomes
    // USER_TIMER_MINIMUM, 10 ms.
    const auto ms = std::max<std::chrono::milliseconds::rep>(interval.count(), USER_TIMER_MINIMUM);
    // Noted before the timer is set, so that a tick which starts its own timer again can be
    // followed by another while it still runs. SetTimer with an id in use replaces that timer, so
    // a second Start just changes the interval.
    reentry_.Started();
    ::SetTimer(host_.service_, id_, static_cast<UINT>(ms), nullptr);
  }
  void Stop() override { ::KillTimer(host_.service_, id_); }

  void Tick() { reentry_.Run(onTick_); }

 private:
  Win32ProgramHost& host_;
  UINT_PTR id_;
  std::function<void()> onTick_;
  TickReentry reentry_;
};

Win32ProgramHost::Win32ProgramHost(std::string programName, TextTranslation translation)
    : programName_(std::move(programName)), translation_(std::move(translation)) {
  // Registers the progress bar's class, which templates give by name; without it, a dialog that
  // holds one could not be created.
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_PROGRESS_CLASS};
  ::InitCommonControlsEx(&controls);
  WNDCLASSEXW serviceClass{};
  serviceClass.cbSize = sizeof serviceClass;
  serviceClass.lpfnWndProc = &Win32ProgramHost::ServiceProcedure;
  serviceClass.hInstance = ProgramInstance();
  serviceClass.lpszClassName = kServiceClass;
  ::RegisterClassExW(&serviceClass);  // a second host of the process finds it registered
  // `this` travels as the creation parameter, and ServiceProcedure stores it at WM_NCCREATE.
  service_ = ::CreateWindowExW(0, kServiceClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               ProgramInstance(), this);
  // The windows stay painted and the timers tick while the link waits.
  if (LiveHosts()++ == 0) InstallLinkIdleHook();
}

Win32ProgramHost::~Win32ProgramHost() {
  if (--LiveHosts() == 0) RemoveLinkIdleHook();
  // Timers run on this window, so destroying it ends them as well.
  if (service_) ::DestroyWindow(service_);
  // A host that never claimed has not counted itself, and must not lower the count for the other
  // copies.
  if (claimed_) ::InterlockedDecrement(&g_instanceCounter);
}

LRESULT CALLBACK Win32ProgramHost::ServiceProcedure(HWND window, UINT message, WPARAM wParam,
                                                    LPARAM lParam) {
  // The first message that carries the creation parameter; earlier ones find no host and get the
  // default handling.
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* host = reinterpret_cast<Win32ProgramHost*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  // service_ is set once CreateWindowExW returns, so messages sent during creation fail this test
  // and go to DefWindowProcW.
  if (host && host->service_ == window) return host->Service(message, wParam, lParam);
  return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32ProgramHost::Service(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      // wParam is the timer's id. A tick still queued for a timer that is gone finds no entry and
      // is dropped.
      if (const auto timer = timers_.find(wParam); timer != timers_.end()) timer->second->Tick();
      return 0;
    case WM_QUERYENDSESSION:
      // Yes, and at once: the link stops waiting; the windows end from the loop.
      EndRequestedFromOutside();
      return TRUE;
    case WM_ENDSESSION:
      // wParam is zero when the end of the session was called off, and the link is then left
      // alone.
      if (wParam && endRequested_) AbandonLink();
      return 0;
    case WM_CLOSE:  // asked to close from outside (taskkill without /F)
      EndRequestedFromOutside();
      return 0;
    case kEndRequestedMessage:
      // Tested again, as WatchTermination may have cleared the callback since the message was
      // posted.
      if (endRequested_) endRequested_();
      return 0;
    default:
      return ::DefWindowProcW(service_, message, wParam, lParam);
  }
}

void Win32ProgramHost::EndRequestedFromOutside() {
  // Without a callback, a request to close is ignored and the window stays.
  if (!endRequested_) return;
  // The link is given up first, so that a serial wait in progress ends and the loop can get to the
  // posted message.
  AbandonLink();
  ::PostMessageW(service_, kEndRequestedMessage, 0, 0);
}

std::vector<std::uint8_t> Win32ProgramHost::TemplateBytes(
    const DialogTemplate& dialogTemplate) const {
  // Texts and face both follow translation_: with one, the texts are translated and the English
  // face is used; without, the template's own texts go with the Japanese face.
  return BuildDialogTemplateBytes(
      dialogTemplate,
      [this](std::string_view text) {
        return Translate(kTemplateTextContext, std::string(text).c_str());
      },
      DialogFaceFor(Language()));
}

int Win32ProgramHost::RunModal(DialogLogic& logic, DialogWindow* parent) {
  // May live on the stack, as the call below returns after the dialog has ended.
  Win32DialogWindow window(logic);
  const std::vector<std::uint8_t> bytes = TemplateBytes(logic.Template());
  // Listed before the dialog exists, so that CloseOpenDialogs finds it from its first message on;
  // until WM_INITDIALOG its handle is null and EndDialog does nothing.
  openDialogs_.push_back(&window);
  const INT_PTR result = ::DialogBoxIndirectParamW(
      ProgramInstance(), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), HandleOf(parent),
      &Win32DialogWindow::Procedure, reinterpret_cast<LPARAM>(&window));
  std::erase(openDialogs_, &window);
  logic.Attach(nullptr);
  // -1 is how the system reports a dialog it could not create, and the caller sees that as Cancel.
  // A logic that ends its dialog with -1 is therefore read as Cancel too.
  return result == -1 ? kIdCancel : static_cast<int>(result);
}

std::unique_ptr<NoticeWindow> Win32ProgramHost::ShowNotice(const DialogTemplate& dialogTemplate,
                                                           int textId, DialogWindow* parent) {
  // Needed just for the creation call, so a local buffer is enough, though the notice lives on
  // after this method.
  const std::vector<std::uint8_t> bytes = TemplateBytes(dialogTemplate);
  // Owned by the parent, it stays above it.
  const HWND owner = HandleOf(parent);
  const HWND window = ::CreateDialogIndirectParamW(ProgramInstance(),
                                                   reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                                                   owner, &NoticeProcedure, 0);
  // Moved before it is shown, so it does not jump. Showing and updating it then paints it at once,
  // for a caller that goes straight on to blocking work.
  if (!(dialogTemplate.style & kCentred)) CentreWindow(window, owner);
  ::ShowWindow(window, SW_SHOWNORMAL);
  ::UpdateWindow(window);
  auto notice = std::make_unique<Win32NoticeWindow>(window, textId, notices_);
  return notice;
}

MessageAnswer Win32ProgramHost::ShowMessage(DialogWindow* parent, std::string_view text,
                                            MessageIcon icon, MessageButtons buttons) {
  const HWND owner = HandleOf(parent);
  UINT style = MessageBoxStyle(icon, buttons);
  // With no owner to disable, MB_TASKMODAL disables the thread's other top-level windows, so the
  // box is still modal to the program.
  if (!owner) style |= MB_TASKMODAL;
  const int pressed = ::MessageBoxW(owner, WideFromUtf8(std::string(text)).c_str(),
                                    ProgramBaseName().c_str(), style);
  return AnswerOf(pressed, buttons);
}

std::unique_ptr<RepeatingTimer> Win32ProgramHost::MakeTimer(std::function<void()> onTick) {
  // Ids count up and are not handed out again, so a late tick of a destroyed timer cannot reach a
  // newer one.
  return std::make_unique<Win32RepeatingTimer>(*this, nextTimerId_++, std::move(onTick));
}

std::string Win32ProgramHost::Translate(const char* context, const char* source) const {
  // With no translation, the source text is itself what the windows show.
  return translation_ ? translation_(context, source) : std::string(source);
}

WindowLanguage Win32ProgramHost::Language() const {
  // Follows from the same test as Translate: having a translation at all means that the windows
  // speak English.
  return translation_ ? WindowLanguage::kEnglish : WindowLanguage::kJapanese;
}

void Win32ProgramHost::OpenHelp(DialogWindow* parent) {
  // A program without a guide does nothing here, not even show the failure message.
  if (helpGuide_.empty()) return;
  if (!OpenHelpGuide(HandleOf(parent), FileBesideProgram(WideFromUtf8(helpGuide_)))) {
    ShowMessage(parent, Translate(kHelpFailureContext, kHelpFailureText), MessageIcon::kWarning,
                MessageButtons::kOk);
  }
}

void Win32ProgramHost::CloseOpenDialogs() {
  // Goes over a copy, so a change to the list while the dialogs are told to end cannot upset the
  // loop. Ending one lets its RunModal return Cancel.
  for (Win32DialogWindow* dialog : std::vector(openDialogs_)) dialog->EndDialog(kIdCancel);
  // Message boxes are dialogs of the system's own class on this thread.
  struct Closing {
    // The callback below is a plain function pointer and can capture nothing, so both lists reach
    // it by reference through its LPARAM.
    const std::vector<Win32DialogWindow*>& ours;
    const std::set<HWND>& notices;
  } closing{openDialogs_, notices_};
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND window, LPARAM parameter) -> BOOL {
        const auto& closing = *reinterpret_cast<const Closing*>(parameter);
        // Room for the six characters of the dialog class and its zero; a longer name is cut to 15
        // characters and cannot match by accident.
        wchar_t className[16] = {};
        ::GetClassNameW(window, className, 16);
        // Our dialogs have already been ended above through their own EndDialog, which also keeps
        // their ended_ in step.
        const bool ours = std::any_of(closing.ours.begin(), closing.ours.end(),
                                      [&](auto* dialog) { return dialog->Handle() == window; });
        if (std::wstring_view(className) == kDialogClass && !ours &&
            !closing.notices.contains(window)) {
          ::EndDialog(window, IDCANCEL);
        }
        // Goes on to the next window, as several boxes may be open.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&closing));
}

bool Win32ProgramHost::ClaimSingleInstance() {
  // Counts this host once however often it is asked, and later calls repeat the first answer. From
  // -1, the first copy raises the counter to 0 and gets true; a second raises it to 1 and gets
  // false. A claim counts until its host is destroyed, also in a copy that was told false.
  if (!claimed_) {
    claimed_ = true;
    first_ = ::InterlockedIncrement(&g_instanceCounter) == 0;
  }
  return first_;
}

std::string Win32ProgramHost::StoredPort() const {
  return ReadStoredPort(programName_);
}

void Win32ProgramHost::StorePort(const std::string& portName) {
  WriteStoredPort(programName_, portName);
}

void Win32ProgramHost::WatchTermination(std::function<void()> endRequested) {
  // Replaces an earlier callback; an empty one turns the watch off, and Service then ignores
  // requests to close.
  endRequested_ = std::move(endRequested);
}

}  // namespace ta
