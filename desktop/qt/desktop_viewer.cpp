#include "desktop/qt/desktop_viewer.h"

#include <QCoreApplication>
#include <QProcess>
#include <memory>
#include <utility>

namespace ta {

namespace {

// xdg-open may keep the viewer in the foreground for as long as the user reads.
// Should this program end first, the viewer is let go, not killed (as a plain
// QProcess would, then reporting a crash that would ask for our own viewer).
class DetachingProcess final : public QProcess {
 public:
  using QProcess::QProcess;
  ~DetachingProcess() override {
    if (state() == NotRunning) return;
    disconnect();
    setProcessState(NotRunning);
  }
};

}  // namespace

void OpenInDesktopViewer(const QUrl& url, std::function<void()> failed) {
  auto* process = new DetachingProcess(QCoreApplication::instance());
  // No pipes to us: a browser that outlives this program must not die writing to them.
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  // Either signal may come first, or both; the failure is told once.
  auto pending = std::make_shared<std::function<void()>>(std::move(failed));
  auto fail = [pending] {
    if (auto call = std::exchange(*pending, nullptr)) call();
  };
  QObject::connect(process, &QProcess::errorOccurred, process,
                   [process, fail](QProcess::ProcessError error) {
                     if (error != QProcess::FailedToStart) return;
                     fail();
                     process->deleteLater();
                   });
  QObject::connect(process, &QProcess::finished, process,
                   [process, fail](int exitCode, QProcess::ExitStatus status) {
                     if (status != QProcess::NormalExit || exitCode != 0) fail();
                     process->deleteLater();
                   });
  // A local file goes as its path, which every desktop's opener takes unencoded.
  const QString target = url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded);
  process->start(QStringLiteral("xdg-open"), {target});
}

}  // namespace ta
