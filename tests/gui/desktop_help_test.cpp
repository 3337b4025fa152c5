// Help that always opens: the guide found beside the program or in the
// installed data folder, the desktop's viewer run through xdg-open (left
// running when the program ends), and the program's own viewer window when the
// desktop cannot show the guide, which Esc and Ctrl+W close.
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <functional>
#include <memory>
#include <optional>

#include "desktop/qt/data_path.h"
#include "desktop/qt/desktop_viewer.h"
#include "desktop/qt/help.h"
#include "desktop/qt/help_viewer.h"
#include "tests/support/program_process.h"

namespace ta {
namespace {

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

TEST(DataPath, BesideTheProgramFirstThenTheInstalledDataFolder) {
  const QString name = QStringLiteral("taconfigﾍﾙﾌﾟ.html");
  struct Case {
    const char* layout;
    bool beside;
    bool installed;
    const char* found;  // relative to the root
  };
  const Case cases[] = {
      {"build tree", true, false, "bin/taconfigﾍﾙﾌﾟ.html"},
      {"installed", false, true, "share/taconfig/taconfigﾍﾙﾌﾟ.html"},
      {"both", true, true, "bin/taconfigﾍﾙﾌﾟ.html"},
      {"neither", false, false, "bin/taconfigﾍﾙﾌﾟ.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    QTemporaryDir root;
    const QDir top(root.path());
    ASSERT_TRUE(top.mkpath("bin"));
    if (c.beside) {
      ASSERT_TRUE(WriteFile(top.filePath("bin/" + name), "<html/>"));
    }
    if (c.installed) {
      ASSERT_TRUE(WriteFile(top.filePath("share/taconfig/" + name), "<html/>"));
    }
    EXPECT_EQ(FindDataFile(top.filePath("bin"), "../share/taconfig", name),
              top.filePath(QString::fromUtf8(c.found)));
  }
}

// The desktop's viewer through a stand-in xdg-open first on PATH, which notes
// its arguments and ends with the status it is given.
class DesktopViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPath_ = qgetenv("PATH");
    guide_ = folder_.filePath(QStringLiteral("taconfigﾍﾙﾌﾟ.html"));
    ASSERT_TRUE(WriteFile(guide_,
                          "<html><head><title>taconfig ヘルプ</title></head>"
                          "<body><h2>目次</h2></body></html>"));
  }
  void TearDown() override { qputenv("PATH", savedPath_); }

  // PATH holds only a folder with an xdg-open ending with `status`, or none.
  void UseDesktop(std::optional<int> status) {
    UseXdgOpen(status ? QStringLiteral("exit %1").arg(*status) : QString());
  }
  // ... or one that notes its process id and stays, as a browser in the foreground does.
  void UseDesktopThatStays() {
    UseXdgOpen(QStringLiteral("echo $$ > '%1'\nexec /bin/sleep 300").arg(PidFile()));
  }

  QString ArgumentsFile() const { return folder_.filePath("xdg-open-arguments"); }
  QString PidFile() const { return folder_.filePath("xdg-open-pid"); }

  // Events until the xdg-open process has ended and been cleaned up.
  static void WaitForTheViewerProcess() {
    QElapsedTimer clock;
    clock.start();
    while (!QCoreApplication::instance()->findChildren<QProcess*>().isEmpty() &&
           clock.elapsed() < 10000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  QTemporaryDir folder_;
  QString guide_;
  QByteArray savedPath_;

 private:
  // An xdg-open that notes its argument and ends with `ending`; none when that is empty.
  void UseXdgOpen(const QString& ending) {
    const QString bin = folder_.filePath("bin");
    QDir().mkpath(bin);
    const QString script = bin + "/xdg-open";
    QFile::remove(script);
    if (!ending.isEmpty()) {
      ASSERT_TRUE(WriteFile(script, QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n%2\n")
                                        .arg(ArgumentsFile(), ending)
                                        .toUtf8()));
      QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("PATH", QFile::encodeName(bin));
  }
};

TEST_F(DesktopViewerTest, FailsWhenXdgOpenIsMissingOrCannotShowIt) {
  struct Case {
    const char* desktop;
    std::optional<int> status;
    bool failed;
  };
  const Case cases[] = {
      {"shows it", 0, false},
      {"no viewer for the type", 3, true},
      {"no desktop at all", 4, true},
      {"no xdg-open", std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.desktop);
    QFile::remove(ArgumentsFile());
    UseDesktop(c.status);
    int failures = 0;
    OpenInDesktopViewer(QUrl::fromLocalFile(guide_), [&] { ++failures; });
    WaitForTheViewerProcess();
    EXPECT_EQ(failures, c.failed ? 1 : 0);
    if (c.status) {
      QFile arguments(ArgumentsFile());
      ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
      EXPECT_EQ(QString::fromUtf8(arguments.readAll()), guide_) << "the path, not an encoded URL";
    }
  }
}

TEST_F(DesktopViewerTest, HelpFallsBackToTheProgramsOwnReadOnlyViewer) {
  UseDesktop(3);
  QWidget window;
  window.show();
  const HelpLauncher help(guide_);
  EXPECT_TRUE(help.Open(&window));
  WaitForTheViewerProcess();
  QWidget* viewer = help.OwnViewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_TRUE(viewer->isWindow());
  EXPECT_EQ(viewer->windowTitle(), QStringLiteral("taconfig ヘルプ"));
  auto* browser = static_cast<HelpViewer*>(viewer)->Browser();
  EXPECT_TRUE(browser->isReadOnly());
  EXPECT_EQ(browser->source(), QUrl::fromLocalFile(guide_));
  EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("目次")));
}

TEST_F(DesktopViewerTest, ALateFailureAfterTheWindowHasGoneStillShowsTheGuide) {
  UseDesktop(3);
  auto window = std::make_unique<QWidget>();
  auto help = std::make_unique<HelpLauncher>(guide_);
  EXPECT_TRUE(help->Open(window.get()));
  window.reset();
  help.reset();
  WaitForTheViewerProcess();
  const QList<HelpViewer*> viewers = [] {
    QList<HelpViewer*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* viewer = qobject_cast<HelpViewer*>(widget)) found << viewer;
    }
    return found;
  }();
  ASSERT_EQ(viewers.size(), 1);
  EXPECT_TRUE(viewers[0]->isVisible());
  delete viewers[0];
}

// The program ends while xdg-open still runs the viewer: the viewer is let go,
// not killed, and its end is not taken for a failure that would build a window.
TEST_F(DesktopViewerTest, AViewerStillRunningWhenTheProgramEndsIsLeftRunning) {
  UseDesktopThatStays();
  int failures = 0;
  OpenInDesktopViewer(QUrl::fromLocalFile(guide_), [&] { ++failures; });
  QElapsedTimer clock;
  clock.start();
  qint64 pid = 0;
  while (pid <= 0 && clock.elapsed() < 10000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QFile noted(PidFile());
    if (noted.open(QIODevice::ReadOnly)) pid = noted.readAll().trimmed().toLongLong();
  }
  ASSERT_GT(pid, 0) << "the stand-in viewer did not start";

  static QStringList warnings;
  warnings.clear();
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; });
  // What the application's end does to the objects it owns.
  qDeleteAll(QCoreApplication::instance()->findChildren<QProcess*>());
  QCoreApplication::processEvents();
  qInstallMessageHandler(previous);

  const bool running = test::ProcessRuns(pid);
  test::EndProcess(pid);
  EXPECT_TRUE(running) << "the viewer was killed";
  EXPECT_EQ(failures, 0);
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

TEST_F(DesktopViewerTest, OwnViewerClosesOnEscAndCtrlW) {
  for (const QKeyCombination keys : {QKeyCombination(Qt::Key_Escape), Qt::CTRL | Qt::Key_W}) {
    SCOPED_TRACE(QKeySequence(keys).toString().toStdString());
    const QPointer<HelpViewer> viewer = new HelpViewer(guide_, nullptr);
    viewer->show();
    viewer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
    QTest::keyClick(viewer->Browser(), keys.key(), keys.keyboardModifiers());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viewer.isNull()) << "still open";
    delete viewer;
  }
}

}  // namespace
}  // namespace ta
