// The ProgramHost of a Windows program: dialogs built in memory from their
// templates, message boxes, timers on a hidden window of our own (which also
// hears the session end), the port in the registry, one copy at a time
// through the exe's shared counter.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "desktop/host/program_host.h"

namespace ta {

class Win32DialogWindow;
class Win32RepeatingTimer;

class Win32ProgramHost : public ProgramHost {
 public:
  // `programName` names the registry key (HKCU\Software\ZEL\<programName>\Setting).
  // No translation shows the Japanese texts.
  explicit Win32ProgramHost(std::string programName, TextTranslation translation = {});

  // The help guide OpenHelp opens: a file in the exe's folder. None: no help.
  void SetHelpGuide(std::string fileName) { helpGuide_ = std::move(fileName); }
  ~Win32ProgramHost() override;
  Win32ProgramHost(const Win32ProgramHost&) = delete;
  Win32ProgramHost& operator=(const Win32ProgramHost&) = delete;

  int RunModal(DialogLogic& logic, DialogWindow* parent) override;
  std::unique_ptr<NoticeWindow> ShowNotice(const DialogTemplate& dialogTemplate, int textId,
                                           DialogWindow* parent = nullptr) override;
  MessageAnswer ShowMessage(DialogWindow* parent, std::string_view text, MessageIcon icon,
                            MessageButtons buttons) override;
  std::unique_ptr<RepeatingTimer> MakeTimer(std::function<void()> onTick) override;
  std::string Translate(const char* context, const char* source) const override;
  // English where a translation was given.
  WindowLanguage Language() const override;
  // The guide beside the exe through the shell; a missing guide, or one the
  // shell cannot open, gives the help failure message.
  void OpenHelp(DialogWindow* parent) override;
  void CloseOpenDialogs() override;

  bool ClaimSingleInstance() override;
  std::string StoredPort() const override;
  void StorePort(const std::string& portName) override;
  void WatchTermination(std::function<void()> endRequested) override;

 private:
  friend class Win32RepeatingTimer;
  static LRESULT CALLBACK ServiceProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Service(UINT message, WPARAM wParam, LPARAM lParam);
  std::vector<std::uint8_t> TemplateBytes(const DialogTemplate& dialogTemplate) const;
  void EndRequestedFromOutside();

  std::string programName_;
  TextTranslation translation_;
  std::string helpGuide_;
  // Hidden, top level: the timers' window, and the one that hears the session end.
  HWND service_ = nullptr;
  std::map<UINT_PTR, Win32RepeatingTimer*> timers_;
  UINT_PTR nextTimerId_ = 1;
  std::vector<Win32DialogWindow*> openDialogs_;
  std::set<HWND> notices_;
  std::function<void()> endRequested_;
  bool claimed_ = false;  // counted in g_instanceCounter until the host ends
  bool first_ = false;
};

}  // namespace ta
