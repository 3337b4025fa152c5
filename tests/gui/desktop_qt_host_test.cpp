// The Qt host's dialogs: what a HostedDialog hands to its logic (the
// initialisation, buttons, the window menu, OK and Cancel), the controls by id
// through DialogWindow, and the logic detached once the window is gone; F1,
// a step once the window is up, the help and the notice's owner.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <vector>

#include "desktop/host/dialog_logic.h"
#include "desktop/qt/dialog_window.h"
#include "desktop/qt/program_host.h"

namespace ta {
namespace {

constexpr int kButton = 1005;
constexpr int kCheck = 1006;
constexpr int kBar = 1007;
constexpr int kLabel = 1008;

DialogTemplate RecordingTemplate() {
  return DialogTemplate{
      400,
      "test",
      150,
      80,
      kDialogPlain,
      {PushButton(kIdOk, "OK", {5, 60, 40, 14}, kDefaultButton),
       PushButton(kIdCancel, "Cancel", {50, 60, 40, 14}), PushButton(kButton, "Go", {5, 5, 40, 14}),
       CheckBox(kCheck, "Check", {50, 5, 60, 12}), ProgressBar(kBar, {5, 25, 100, 10}),
       StaticText("", {5, 40, 100, 8}, kStyleNone, kLabel)}};
}

// Records what it is told; OK and Cancel end the window only when allowed.
class RecordingLogic : public DialogLogic {
 public:
  explicit RecordingLogic(DialogHost& host) : DialogLogic(host, RecordingTemplate()) {}
  void OnInitDialog() override {
    events.push_back("init");
    Window()->SetItemText(kLabel, "ラベル");
    Window()->AppendSystemMenuEntry("About", 16);
  }
  void OnOK() override {
    events.push_back("ok");
    if (mayEnd) DialogLogic::OnOK();
  }
  void OnCancel() override {
    events.push_back("cancel");
    if (mayEnd) DialogLogic::OnCancel();
  }
  void OnCommand(int id) override { events.push_back("command " + std::to_string(id)); }
  void OnSysCommand(int command) override { events.push_back("system " + std::to_string(command)); }
  void OnHelp() override { events.push_back("help"); }

  std::vector<std::string> events;
  bool mayEnd = false;
};

TEST(QtHost, HostedDialogHandsItsEventsToTheLogic) {
  QtProgramHost host;
  RecordingLogic logic(host);
  {
    const auto window = host.BuildWindow(logic);
    EXPECT_EQ(logic.Window(), window.get());
    window->show();
    EXPECT_EQ(window->ItemText(kLabel), "ラベル");
    window->ControlAs<QAbstractButton>(kButton)->click();
    window->ControlAs<QAbstractButton>(kCheck)->click();
    EXPECT_TRUE(window->IsItemChecked(kCheck));
    window->actions().back()->trigger();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    window->close();
    EXPECT_TRUE(window->IsShown()) << "the logic did not end it";

    window->SetProgressRange(kBar, 0, 300);
    window->SetProgressPosition(kBar, 120);
    EXPECT_EQ(window->ControlAs<QProgressBar>(kBar)->maximum(), 300);
    EXPECT_EQ(window->ControlAs<QProgressBar>(kBar)->value(), 120);

    logic.mayEnd = true;
    window->ControlAs<QAbstractButton>(kIdOk)->click();
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(window->result(), kIdOk);
  }
  EXPECT_EQ(logic.Window(), nullptr) << "detached with its window";
  const std::vector<std::string> expected = {
      "init", "command 1005", "command 1006", "system 16", "cancel", "cancel", "ok"};
  EXPECT_EQ(logic.events, expected);
}

TEST(QtHost, F1GoesToTheLogicAndAStepWaitsUntilTheWindowIsUp) {
  QtProgramHost host;
  RecordingLogic logic(host);
  bool shownAtStep = false;
  int steps = 0;
  {
    const auto window = host.BuildWindow(logic);
    window->RunWhenShown([&] {
      ++steps;
      shownAtStep = window->IsShown();
      QApplication::setActiveWindow(window.get());
      QTest::keyClick(window.get(), Qt::Key_F1);
    });
    EXPECT_EQ(steps, 0) << "not before the event loop runs";
    window->show();
    QCoreApplication::processEvents();
    window->RunWhenShown([&] { ++steps; });  // dropped with its window
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(shownAtStep);
  EXPECT_EQ(logic.events, (std::vector<std::string>{"init", "help"}));
}

// The top-level windows on screen.
QWidgetList ShownWindows() {
  QWidgetList shown;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible()) shown << widget;
  }
  return shown;
}

TEST(QtHost, HelpThroughTheLauncherGivenOverItsWindowAndNothingWithoutOne) {
  QtProgramHost host;
  RecordingLogic logic(host);
  const auto window = host.BuildWindow(logic);
  window->show();
  {
    // No launcher: nothing happens, nothing is shown. A message box would wait
    // for an answer; it is noted and sent away.
    std::vector<std::string> modals;
    QTimer dismisser;
    QObject::connect(&dismisser, &QTimer::timeout, [&] {
      if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        modals.push_back(modal->metaObject()->className());
        modal->reject();
      }
    });
    dismisser.start(5);
    const QWidgetList before = ShownWindows();
    host.OpenHelp(window.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(ShownWindows(), before);
    EXPECT_EQ(modals, std::vector<std::string>{});
  }

  QTemporaryDir folder;
  const QString guide = folder.filePath(QStringLiteral("guide.html"));
  QFile file(guide);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<html></html>");
  file.close();
  QList<QUrl> opened;
  host.SetHelp(HelpLauncher(guide, [&](const QUrl& url, std::function<void()>) { opened << url; }));
  host.OpenHelp(window.get());
  EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(guide)});
  EXPECT_EQ(host.Language(), WindowLanguage::kJapanese) << "no English translation installed";
}

TEST(QtHost, NoticeOverItsOwner) {
  QtProgramHost host;
  RecordingLogic logic(host);
  const auto window = host.BuildWindow(logic);
  const auto owned = host.ShowNotice(RecordingTemplate(), kLabel, window.get());
  const auto own = host.ShowNotice(RecordingTemplate(), kLabel);
  EXPECT_EQ(dynamic_cast<QWidget&>(*owned).parentWidget(), window.get());
  EXPECT_EQ(dynamic_cast<QWidget&>(*own).parentWidget(), nullptr);
}

}  // namespace
}  // namespace ta
