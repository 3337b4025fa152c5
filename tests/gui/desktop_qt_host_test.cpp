// The Qt host beyond the host's contract (desktop_host_contract_test.cpp):
// the progress bar, the help through its launcher, and the notice's owner.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <vector>

#include "desktop/host/dialog_logic.h"
#include "desktop/qt/dialog_window.h"
#include "desktop/qt/program_host.h"

namespace ta {
namespace {

constexpr int kBar = 1007;
// The label needs an id of its own because ShowNotice() is told by id which control of the
// template holds the text.
constexpr int kLabel = 1008;

// Serves both as an ordinary window and as a notice, so it carries a bar for the progress test and
// an empty label for the notice test.
DialogTemplate PlainTemplate() {
  return DialogTemplate{
      400,
      "test",
      150,
      80,
      kDialogPlain,
      {PushButton(kIdOk, "OK", {5, 60, 40, 14}, kDefaultButton),
       ProgressBar(kBar, {5, 25, 100, 10}), StaticText("", {5, 40, 100, 8}, kStyleNone, kLabel)}};
}

class PlainLogic : public DialogLogic {
 public:
  explicit PlainLogic(DialogHost& host) : DialogLogic(host, PlainTemplate()) {}
};

TEST(QtHost, ProgressBarTakesItsRangeAndPosition) {
  QtProgramHost host;
  PlainLogic logic(host);
  // Declared after the host and the logic, so it is destroyed before both of them.
  const auto window = host.BuildWindow(logic);
  window->show();
  window->SetProgressRange(kBar, 0, 300);
  window->SetProgressPosition(kBar, 120);
  // The values are read from the real QProgressBar, not back through the window's own interface,
  // so this shows that the two calls reached the widget.
  EXPECT_EQ(window->ControlAs<QProgressBar>(kBar)->maximum(), 300);
  EXPECT_EQ(window->ControlAs<QProgressBar>(kBar)->value(), 120);
}

// The top-level windows on screen.
QWidgetList ShownWindows() {
  // Hidden top-level widgets are left out, since Qt may keep some that the user never sees;
  // comparing two such lists shows whether a call opened a window.
  QWidgetList shown;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible()) shown << widget;
  }
  return shown;
}

TEST(QtHost, HelpThroughTheLauncherGivenOverItsWindowAndNothingWithoutOne) {
  QtProgramHost host;
  PlainLogic logic(host);
  const auto window = host.BuildWindow(logic);
  window->show();
  {
    // No launcher: nothing happens, nothing is shown. A message box would wait
    // for an answer; it is noted and sent away.
    std::vector<std::string> modals;
    // A modal box runs its own event loop inside OpenHelp(), and timers still fire there. The
    // repeating timer can thus note the box's class and reject it, where the test would otherwise
    // hang.
    QTimer dismisser;
    QObject::connect(&dismisser, &QTimer::timeout, [&] {
      if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        modals.push_back(modal->metaObject()->className());
        modal->reject();
      }
    });
    dismisser.start(5);
    // Taken after the window is shown, so that window is in both lists and only something new
    // makes them differ.
    const QWidgetList before = ShownWindows();
    host.OpenHelp(window.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(ShownWindows(), before);
    EXPECT_EQ(modals, std::vector<std::string>{});
  }

  QTemporaryDir folder;
  const QString guide = folder.filePath(QStringLiteral("guide.html"));
  // The guide has to exist: for a missing file the launcher shows its failure message and never
  // calls the opener.
  QFile file(guide);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<html></html>");
  file.close();
  QList<QUrl> opened;
  // The opener given here replaces the desktop's viewer, so no process is started and the address
  // is simply noted. Its second argument, the failure callback, is ignored.
  host.SetHelp(HelpLauncher(guide, [&](const QUrl& url, std::function<void()>) { opened << url; }));
  host.OpenHelp(window.get());
  EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(guide)});
  EXPECT_EQ(host.Language(), WindowLanguage::kJapanese) << "no English translation installed";
}

TEST(QtHost, NoticeOverItsOwner) {
  QtProgramHost host;
  PlainLogic logic(host);
  const auto window = host.BuildWindow(logic);
  // Declared after `window`, so it is destroyed first. A QWidget deletes its children, and the
  // other order would delete the notice twice.
  const auto owned = host.ShowNotice(PlainTemplate(), kLabel, window.get());
  const auto own = host.ShowNotice(PlainTemplate(), kLabel);
  // The cast to a reference throws if the notice is no QWidget, so a wrong type fails the test
  // instead of giving a null pointer.
  EXPECT_EQ(dynamic_cast<QWidget&>(*owned).parentWidget(), window.get());
  EXPECT_EQ(dynamic_cast<QWidget&>(*own).parentWidget(), nullptr);
}

}  // namespace
}  // namespace ta
