// What the windows programs ask of a window system, by control id, so that
// their dialogs run unchanged on every backend (Qt on Linux, Win32 dialogs on
// Windows). Every text is UTF-8. A host is made once by a program's start-up
// and handed to its shell and dialogs; it outlives them all. What every host
// must do beyond these declarations is written in contract.md beside them.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "desktop/host/dialog_template.h"

namespace ta {

class DialogLogic;

// One dialog while it is up, built from its template; controls found by id.
class DialogWindow {
 public:
  virtual ~DialogWindow() = default;

  virtual int TemplateId() const = 0;

  // Text of a label, field, button or edit.
  virtual std::string ItemText(int id) const = 0;
  // An edit shows a text set by the program in full, beyond its typing limit.
  virtual void SetItemText(int id, std::string_view text) = 0;

  virtual bool IsItemChecked(int id) const = 0;
  // Checking a radio button clears the others of its group.
  virtual void CheckItem(int id, bool checked) = 0;

  // Selected item of a combo box, -1 when none; an index outside the list selects none.
  virtual int ItemComboIndex(int id) const = 0;
  virtual void SetItemComboIndex(int id, int index) = 0;

  // Gives the control the focus; an edit gets its whole text selected too,
  // so that what the user types next replaces it.
  virtual void FocusItem(int id) = 0;
  virtual void EnableItem(int id, bool enabled) = 0;

  // A progress bar's range and position.
  virtual void SetProgressRange(int id, int low, int high) = 0;
  virtual void SetProgressPosition(int id, int position) = 0;

  // True from OnInitDialog on; false once the window has ended or was closed
  // from outside.
  virtual bool IsShown() const = 0;
  // Ends the modal run; DoModal returns `result`. From OnInitDialog, the
  // window never shows.
  virtual void EndDialog(int result) = 0;

  // Appends a separator and an entry to the window menu that sends `command`
  // to the logic's OnSysCommand.
  virtual void AppendSystemMenuEntry(std::string_view text, int command) = 0;
  // Shows the program's icon in the title bar (and task bar).
  virtual void ShowProgramIcon() = 0;

  // Runs `step` once the window is up on the screen and waiting for the user
  // (asked from OnInitDialog, after the window first shows); never once the
  // window is gone.
  virtual void RunWhenShown(std::function<void()> step) = 0;
};

// The small modeless window of one text shown while a long operation blocks;
// it goes when this object is destroyed.
class NoticeWindow {
 public:
  virtual ~NoticeWindow() = default;
  // Sets the text and gets it on the screen before the caller blocks.
  virtual void SetText(std::string_view text) = 0;
};

// A timer that calls its function every `interval` from Start until Stop or
// its destruction. Start again changes the interval, counted from then. A tick
// does not run again while it runs, unless the timer was started anew in it.
// Ticks go on under modal runs, message boxes and the link's waits.
class RepeatingTimer {
 public:
  virtual ~RepeatingTimer() = default;
  virtual void Start(std::chrono::milliseconds interval) = 0;
  virtual void Stop() = 0;
};

enum class MessageIcon { kNone, kInformation, kWarning, kQuestion };
enum class MessageButtons { kOk, kOkCancel, kYesNo, kYesNoCancel };
// The button pressed.
enum class MessageAnswer { kOk, kCancel, kYes, kNo };

// What a box answers that was closed without a button (its close box, Esc,
// or the program ended from outside): OK for a box of OK alone, which asks
// nothing; else Cancel, or No where there is no Cancel.
constexpr MessageAnswer AnswerWhenClosed(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::kOk:
      return MessageAnswer::kOk;
    case MessageButtons::kYesNo:
      return MessageAnswer::kNo;
    case MessageButtons::kOkCancel:
    case MessageButtons::kYesNoCancel:
      break;
  }
  return MessageAnswer::kCancel;
}

// The language the windows speak: Japanese, or English where its translation is used.
enum class WindowLanguage { kJapanese, kEnglish };

// How a backend looks the windows' texts up: `context` and the Japanese
// `source` to the text shown; none shows the Japanese texts.
using TextTranslation = std::function<std::string(const char* context, const char* source)>;

class DialogHost {
 public:
  virtual ~DialogHost() = default;

  // Runs `logic`'s dialog modally over `parent` (none: a top-level window)
  // and returns what EndDialog was given. Calls the logic's handlers meanwhile.
  virtual int RunModal(DialogLogic& logic, DialogWindow* parent) = 0;

  // The notice window of `dialogTemplate` (its one text: id `textId`), visible
  // at once, over `parent` (none: a top-level window).
  virtual std::unique_ptr<NoticeWindow> ShowNotice(const DialogTemplate& dialogTemplate, int textId,
                                                   DialogWindow* parent = nullptr) = 0;

  // A modal message box captioned with the program's name; the first button is the default.
  virtual MessageAnswer ShowMessage(DialogWindow* parent, std::string_view text, MessageIcon icon,
                                    MessageButtons buttons = MessageButtons::kOk) = 0;

  virtual std::unique_ptr<RepeatingTimer> MakeTimer(std::function<void()> onTick) = 0;

  // `source` in the language the windows speak (lupdate reads the calls by this name).
  virtual std::string Translate(const char* context, const char* source) const = 0;
  // The language Translate gives; texts that do not come from it follow it.
  virtual WindowLanguage Language() const = 0;

  // Opens the program's help at its start, over `parent`; a failure is told in
  // the platform's own message. A program without help does nothing.
  virtual void OpenHelp(DialogWindow* parent) = 0;

  // Ends every dialog and message box that is up, innermost first, without
  // their questions (the program is being ended from outside): each modal
  // run returns kIdCancel, each box AnswerWhenClosed; no OnCancel is called.
  virtual void CloseOpenDialogs() = 0;
};

}  // namespace ta
