// The dialog host on Qt: each dialog a TemplateDialog that hands its events to
// the dialog's logic, Qt's message boxes and timers, the translation installed
// in the application, and the program's run by Linux's means (the lock file,
// QSettings, the signals that ask a program to end).
#pragma once

#include <QIcon>
#include <memory>
#include <optional>

#include "desktop/host/dialog_logic.h"
#include "desktop/host/program_host.h"
#include "desktop/qt/dialog_window.h"
#include "desktop/qt/help.h"

namespace ta {

class SingleInstanceLock;
class TerminationWatcher;

// The window of one dialog logic: OK, Cancel (Esc, the close box), the other
// buttons, the window menu and F1 go to the logic; it is attached while the window lives.
class HostedDialog : public TemplateDialog {
 public:
  HostedDialog(DialogLogic& logic, QIcon programIcon, QWidget* parent);
  ~HostedDialog() override;

  void accept() override;
  void reject() override;
  void ShowProgramIcon() override;

 protected:
  void InitDialog() override;

 private:
  DialogLogic& logic_;
  QIcon programIcon_;
};

class QtProgramHost : public ProgramHost {
 public:
  explicit QtProgramHost(QIcon programIcon = QIcon());
  ~QtProgramHost() override;

  int RunModal(DialogLogic& logic, DialogWindow* parent) override;
  std::unique_ptr<NoticeWindow> ShowNotice(const DialogTemplate& dialogTemplate, int textId,
                                           DialogWindow* parent = nullptr) override;
  MessageAnswer ShowMessage(DialogWindow* parent, std::string_view text, MessageIcon icon,
                            MessageButtons buttons = MessageButtons::kOk) override;
  std::unique_ptr<RepeatingTimer> MakeTimer(std::function<void()> onTick) override;
  std::string Translate(const char* context, const char* source) const override;
  // The language of the installed translation (ShownUiLanguage).
  WindowLanguage Language() const override;
  // The guide SetHelp gave, through its launcher; nothing without one.
  void OpenHelp(DialogWindow* parent) override;
  void CloseOpenDialogs() override;

  // The program's help guide and how it is opened.
  void SetHelp(HelpLauncher help) { help_ = std::move(help); }

  bool ClaimSingleInstance() override;
  std::string StoredPort() const override;
  void StorePort(const std::string& portName) override;
  void WatchTermination(std::function<void()> endRequested) override;

  // The window of `logic` built and not yet shown, for a picture of it: showing
  // it runs the logic's OnInitDialog as a modal run would.
  std::unique_ptr<HostedDialog> BuildWindow(DialogLogic& logic, DialogWindow* parent = nullptr);

 private:
  QIcon programIcon_;
  std::optional<HelpLauncher> help_;
  std::unique_ptr<SingleInstanceLock> instance_;
  std::unique_ptr<TerminationWatcher> termination_;
};

}  // namespace ta
