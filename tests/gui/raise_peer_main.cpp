// raise_peer: a program of the shared shell for the raise request test. The
// first copy shows one window, minimised, prints "ready" and waits; once the
// window is restored and active it prints "raised" and ends. A second copy
// ends at once, as every second copy does.
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <cstdio>

#include "desktop/shell/program_shell.h"

namespace {

class PeerProgram : public ta::ProgramShell {
 protected:
  void RunWindows() override {
    QDialog window;
    window.setWindowTitle(QStringLiteral("raise peer"));
    window.setWindowState(Qt::WindowMinimized);
    window.installEventFilter(&watcher_);
    watcher_.window = &window;
    QTimer::singleShot(0, &window, [] { Say("ready"); });
    window.exec();
  }

 private:
  static void Say(const char* word) {
    std::printf("%s\n", word);
    std::fflush(stdout);
  }

  struct Watcher : QObject {
    QDialog* window = nullptr;
    bool raised = false;
    bool eventFilter(QObject*, QEvent* event) override {
      const bool change =
          event->type() == QEvent::WindowStateChange || event->type() == QEvent::WindowActivate;
      if (change && !raised && !window->isMinimized() && window->isActiveWindow()) {
        raised = true;
        Say("raised");
        QTimer::singleShot(0, window, &QDialog::accept);
      }
      return false;
    }
  } watcher_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  PeerProgram program;
  return program.Run();
}
