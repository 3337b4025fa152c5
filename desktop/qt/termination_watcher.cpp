#include "desktop/qt/termination_watcher.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSocketNotifier>
#include <csignal>

#include "desktop/host/dialog_template.h"
#include "serial/channel.h"

namespace ta {

namespace {

// The write end of the pipe, for the signal handler: a handler can reach nothing else.
volatile std::sig_atomic_t signalPipe = -1;

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void WakeOnSignal(int) {
  // At once, here: the GUI thread may be inside a wait of the link that does
  // not reach the event loop, and must not wait out the adapter first.
  AbandonLink();
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(signalPipe, &byte, 1);
  errno = saved;
}

}  // namespace

TerminationWatcher::TerminationWatcher(QObject* parent) : QObject(parent) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  readEnd_ = ends[0];
  signalPipe = ends[1];
  notifier_ = new QSocketNotifier(readEnd_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { Drain(); });
  struct sigaction action {};
  action.sa_handler = WakeOnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : kSignals) ::sigaction(number, &action, nullptr);
}

TerminationWatcher::~TerminationWatcher() {
  if (readEnd_ < 0) return;
  for (int number : kSignals) std::signal(number, SIG_DFL);
  ::close(signalPipe);
  signalPipe = -1;
  ::close(readEnd_);
}

void TerminationWatcher::Drain() {
  char bytes[16];
  while (::read(readEnd_, bytes, sizeof bytes) > 0) {
  }
  emit Requested();
}

void CloseOpenDialogs() {
  QList<QPointer<QDialog>> open;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible()) {
      open.prepend(dialog);
    }
  }
  for (const QPointer<QDialog>& dialog : open) {
    if (dialog) dialog->done(kIdCancel);
  }
}

}  // namespace ta
