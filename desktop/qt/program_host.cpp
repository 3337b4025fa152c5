/*
 * Connects toolkit-neutral dialog logic to Qt. A HostedDialog builds its controls from the logic's
 * template, wires their clicks to the logic and attaches itself last; from then on events go to
 * the logic, which acts on the window through DialogWindow. QtProgramHost runs such dialogs, turns
 * requests for messages, timers and texts into Qt calls, and owns the instance lock and
 * termination watcher. The port resolver and idle hook serve the whole process, so a count of live
 * hosts governs them. A logic must outlive its window, which holds only a reference.
 */
#include "desktop/qt/program_host.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QShortcut>
#include <QTimer>

#include "desktop/qt/link_idle.h"
#include "desktop/qt/message_box.h"
#include "desktop/qt/port_resolver.h"
#include "desktop/qt/program_identity.h"
#include "desktop/qt/single_instance.h"
#include "desktop/qt/startup_notice.h"
#include "desktop/qt/stored_port.h"
#include "desktop/qt/termination_watcher.h"
#include "desktop/qt/ui_language.h"

namespace ta {

namespace {

// A sideways cast: DialogWindow is no QWidget, but the Qt dialogs derive from both. A null window
// stays null and so means no parent.
QWidget* AsWidget(DialogWindow* window) {
  return dynamic_cast<QWidget*>(window);
}

QString FromUtf8(std::string_view text) {
  // A string_view need not end in a zero byte, so its size goes along.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QMessageBox::Icon QtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kInformation:
      return QMessageBox::Information;
    case MessageIcon::kWarning:
      return QMessageBox::Warning;
    case MessageIcon::kQuestion:
      return QMessageBox::Question;
    case MessageIcon::kNone:
      break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons QtButtons(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::kOkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::kYesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::kYesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::kOk:
      break;
  }
  return QMessageBox::Ok;
}

// The buttons offered are needed because a closed box arrives as Cancel, even for kYesNo, where
// Cancel was no choice.
MessageAnswer Answer(QMessageBox::StandardButton pressed, MessageButtons buttons) {
  switch (pressed) {
    case QMessageBox::Ok:
      return MessageAnswer::kOk;
    case QMessageBox::Yes:
      return MessageAnswer::kYes;
    case QMessageBox::No:
      return MessageAnswer::kNo;
    default:  // Cancel, or the box closed without a button
      return AnswerWhenClosed(buttons);
  }
}

// The hosts alive: the first installs what the link needs of it, the last removes it.
int& LiveHosts() {
  static int count = 0;
  return count;
}

bool SendsCommand(const ControlTemplate& control) {
  // OK and Cancel reach the logic through accept and reject, so wiring them here too would report
  // one press twice.
  if (control.id == kNoControlId || control.id == kIdOk || control.id == kIdCancel) return false;
  return control.kind == ControlKind::kPushButton || control.kind == ControlKind::kCheckBox ||
         control.kind == ControlKind::kRadioButton;
}

class QtRepeatingTimer : public RepeatingTimer {
 public:
  explicit QtRepeatingTimer(std::function<void()> onTick) {
    // Precise: the transfer keeps its ticks on a grid of their period.
    timer_.setTimerType(Qt::PreciseTimer);
    // The connection belongs to timer_ and ends with it, so no tick comes after this object is
    // destroyed.
    QObject::connect(&timer_, &QTimer::timeout, [onTick = std::move(onTick)] { onTick(); });
  }
  void Start(std::chrono::milliseconds interval) override { timer_.start(interval); }
  void Stop() override { timer_.stop(); }

 private:
  QTimer timer_;
};

}  // namespace

HostedDialog::HostedDialog(DialogLogic& logic, QIcon programIcon, QWidget* parent)
    : TemplateDialog(logic.Template(), parent),
      logic_(logic),
      programIcon_(std::move(programIcon)) {
  for (const ControlTemplate& control : logic.Template().controls) {
    if (!SendsCommand(control)) continue;
    if (auto* button = ControlAs<QAbstractButton>(control.id)) {
      connect(button, &QAbstractButton::clicked, this,
              [this, id = control.id] { logic_.OnCommand(id); });
    }
  }
  SetSysCommandHandler([this](int command) { logic_.OnSysCommand(command); });
  connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
          [this] { logic_.OnHelp(); });
  // Attached last, when the controls exist and are wired.
  logic_.Attach(this);
}

HostedDialog::~HostedDialog() {
  // Runs before the base class is destroyed, so the logic lets go while the controls still exist.
  logic_.Attach(nullptr);
}

void HostedDialog::InitDialog() {
  logic_.OnInitDialog();
}

void HostedDialog::accept() {
  // QDialog::accept is not called, so pressing OK does not close the window by itself; the logic
  // decides.
  logic_.OnOK();
}

void HostedDialog::reject() {
  logic_.OnCancel();
}

void HostedDialog::ShowProgramIcon() {
  setWindowIcon(programIcon_);
}

QtProgramHost::QtProgramHost(QIcon programIcon) : programIcon_(std::move(programIcon)) {
  // With two hosts, the first sees 0 and installs, the second sees 1 and returns.
  if (LiveHosts()++ > 0) return;
  InstallPortResolver();  // COMn as ports.conf maps it
  InstallLinkIdleHook();  // the windows stay painted and the timers tick while the link waits
}

QtProgramHost::~QtProgramHost() {
  // Of two hosts, the first to go leaves 1 and returns; the last leaves 0 and removes both hooks.
  if (--LiveHosts() > 0) return;
  RemoveLinkIdleHook();
  RemovePortResolver();
}

std::unique_ptr<HostedDialog> QtProgramHost::BuildWindow(DialogLogic& logic, DialogWindow* parent) {
  return std::make_unique<HostedDialog>(logic, programIcon_, AsWidget(parent));
}

int QtProgramHost::RunModal(DialogLogic& logic, DialogWindow* parent) {
  HostedDialog dialog(logic, programIcon_, AsWidget(parent));
  // Ended while it opened: no run.
  if (!dialog.Initialise()) return dialog.result();
  // Showing the dialog goes through Initialise again, but InitDialog runs only once.
  return dialog.exec();
}

std::unique_ptr<NoticeWindow> QtProgramHost::ShowNotice(const DialogTemplate& dialogTemplate,
                                                        int textId, DialogWindow* parent) {
  return std::make_unique<CStartupNoticeDlg>(dialogTemplate, textId, AsWidget(parent));
}

MessageAnswer QtProgramHost::ShowMessage(DialogWindow* parent, std::string_view text,
                                         MessageIcon icon, MessageButtons buttons) {
  return Answer(ta::ShowMessage(AsWidget(parent), FromUtf8(text), QtIcon(icon), QtButtons(buttons)),
                buttons);
}

std::unique_ptr<RepeatingTimer> QtProgramHost::MakeTimer(std::function<void()> onTick) {
  return std::make_unique<QtRepeatingTimer>(std::move(onTick));
}

std::string QtProgramHost::Translate(const char* context, const char* source) const {
  return QCoreApplication::translate(context, source).toStdString();
}

WindowLanguage QtProgramHost::Language() const {
  // Every language but English counts as Japanese here.
  return ShownUiLanguage() == UiLanguage::kEnglish ? WindowLanguage::kEnglish
                                                   : WindowLanguage::kJapanese;
}

void QtProgramHost::OpenHelp(DialogWindow* parent) {
  if (help_) help_->Open(AsWidget(parent));
}

void QtProgramHost::CloseOpenDialogs() {
  // Qualified, because the bare name would find this member and call it without end.
  ta::CloseOpenDialogs();
}

bool QtProgramHost::ClaimSingleInstance() {
  if (!instance_ || !instance_->Acquired()) {
    // Without the reset, the assignment below would build the new lock before destroying the old
    // one. A lock already acquired is kept, so repeated calls stay true.
    instance_.reset();  // the failed claim's file goes before the next try
    instance_ = std::make_unique<SingleInstanceLock>(ProgramBaseName());
  }
  return instance_->Acquired();
}

std::string QtProgramHost::StoredPort() const {
  return SettingsStore().Port();
}

void QtProgramHost::StorePort(const std::string& portName) {
  SettingsStore().SetPort(portName);
}

void QtProgramHost::WatchTermination(std::function<void()> endRequested) {
  // The old watcher goes first, so two never coexist and an empty function simply ends the watch.
  termination_.reset();
  if (!endRequested) return;
  termination_ = std::make_unique<TerminationWatcher>();
  QObject::connect(termination_.get(), &TerminationWatcher::Requested,
                   [endRequested = std::move(endRequested)] { endRequested(); });
}

}  // namespace ta
