// taconfig's real main window on the Qt host against the simulated adapter:
// what it shows, the store question from the close box, the about box from
// its button and the window menu, the help from its button and F1. The
// logic's other paths are tested on the fake host (tests/unit/config_app/).
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <algorithm>
#include <map>

#include "config_app/config_main_dlg.h"
#include "config_app/config_templates.h"
#include "desktop/qt/help.h"
#include "desktop/qt/help_viewer.h"
#include "desktop/qt/program_host.h"
#include "desktop/shell/port_globals.h"
#include "tests/gui/modal_driver.h"
#include "tests/support/adapter_examples.h"
#include "tests/support/simulated_adapter_test.h"

namespace ta {
namespace {

using test::ModalDriver;
using LineList = std::vector<std::string>;

class MainWindowTest : public test::SimulatedAdapterTest {
 protected:
  void SetUp() override {
    SimulatedAdapterTest::SetUp();
    g_portName = "COM1";
    // The records are placed in the model before any window opens, since the main window queries
    // them while opening.
    test::SeedCallRecords(device_->Model());
    Connect();
    host_.SetHelp(help_);
  }

  // Runs the main window until the driver has ended it.
  void Run(ModalDriver& driver) {
    // DoModal blocks until the driver's steps have closed the window, so steps may safely capture
    // the test's local variables by reference. A step left in the queue afterwards means that its
    // window never came up.
    CConfigMainDlg main(host_);
    main.DoModal();
    EXPECT_TRUE(driver.Done());
  }

  static QString WriteGuide(const QTemporaryDir& folder) {
    // The name contains half-width katakana, so the guide is opened through a path that is not
    // plain ASCII.
    const QString guide = folder.filePath(QStringLiteral("taconfigﾍﾙﾌﾟ.html"));
    QFile file(guide);
    if (file.open(QIODevice::WriteOnly)) {
      // The title and the heading are what the test of the program's own viewer looks for, in the
      // window title and in the page text.
      file.write(
          "<html><head><title>taconfig ヘルプ</title></head><body><h2>目次</h2></body></html>");
    }
    return guide;
  }

  QTemporaryDir guideFolder_;
  // Members are initialised in the order of declaration: the folder must exist before the guide is
  // written into it, and the guide's path before help_ takes it.
  const QString guide_ = WriteGuide(guideFolder_);
  // Whether the desktop's viewer can show the guide.
  bool desktopShows_ = true;
  QList<QUrl> helpOpened_;
  // Stands in for the desktop's viewer: it records the URL and, when desktopShows_ is false,
  // reports failure at once. The flag is read at each request, so a test can change it after
  // construction.
  HelpLauncher help_{guide_, [this](const QUrl& url, std::function<void()> failed) {
                       helpOpened_ << url;
                       if (!desktopShows_) failed();
                     }};
  QtProgramHost host_;
};

// Leaves the main window through the store question, answered No.
void Leave(ModalDriver& driver) {
  // Belongs at the end of a test's steps, as it closes the main window. It also adds one entry,
  // the store question, to the driver's messages.
  driver.OnDialog(kConfigMainDialog, [](QWidget* main) { test::PressCancel(main); })
      .AnswerMessage(QMessageBox::No);
}

TEST_F(MainWindowTest, OpensWithTheFourQueriesAndShowsTheirValues) {
  std::map<int, QString> shown;
  ModalDriver driver;
  driver.OnDialog(kConfigMainDialog, [&](QWidget* main) {
    for (int id : {kIdPortInUse, kIdLastCharge, kIdTotalCharge, kIdCalledAddress,
                   kIdCalledSubaddress, kIdCallingAddress, kIdCallingSubaddress, kIdOutgoingAddress,
                   kIdOutgoingSubaddress, kIdCause}) {
      // Copied while the window is open, because the comparisons run after Run has destroyed it.
      shown[id] = test::TextOf(main, id);
    }
  });
  Leave(driver);
  Run(driver);
  // Comparing the full list also proves that leaving with No sent nothing after the four queries.
  EXPECT_EQ(Lines(), (LineList{"AT#C\r", "AT\\C\r", "AT\\L1\r", "AT\\L0\r"}));
  EXPECT_EQ(shown[kIdPortInUse], QStringLiteral("COM1 使用中"));
  EXPECT_EQ(shown[kIdLastCharge], QStringLiteral("120"));
  EXPECT_EQ(shown[kIdTotalCharge], QStringLiteral("3450"));
  EXPECT_EQ(shown[kIdCause], QStringLiteral("#16 正常切断"));
  EXPECT_EQ(shown[kIdCalledAddress], QStringLiteral("0312345678"));
  EXPECT_EQ(shown[kIdCalledSubaddress], QStringLiteral("12"));
  EXPECT_EQ(shown[kIdCallingAddress], QStringLiteral("0687654321"));
  EXPECT_EQ(shown[kIdCallingSubaddress], QString());
  EXPECT_EQ(shown[kIdOutgoingAddress], QStringLiteral("0451112222"));
  EXPECT_EQ(shown[kIdOutgoingSubaddress], QStringLiteral("3"));
}

TEST_F(MainWindowTest, StoreQuestionCancelStaysNoLeavesYesStores) {
  bool stayed = false;
  ModalDriver driver;
  driver
      .OnDialog(kConfigMainDialog, [](QWidget* main) { main->close(); })  // the close box
      .AnswerMessage(QMessageBox::Cancel)
      .OnDialog(kConfigMainDialog,
                [&](QWidget* main) {
                  stayed = main->isVisible();
                  test::PressCancel(main);
                })
      .AnswerMessage(QMessageBox::No);
  // The close box raises the question, Cancel returns to the main window, and the second main
  // window step can run only because that window is active again. No then lets it close.
  Run(driver);
  EXPECT_TRUE(stayed);
  // The four lines are the queries sent on opening.
  EXPECT_EQ(Lines().size(), 4u) << "neither Cancel nor No sends anything";
  EXPECT_EQ(driver.Messages()[0],
            QStringLiteral("設定値をＫＯＲＶＩＡＸ－７の不揮発性メモリに書き込みますか？"
                           "（書き込まない場合、設定値はＫＯＲＶＩＡＸ－７の電源を切ると保存"
                           "されません。）"));

  // Drops the lines of the first run, so that the last line checked below belongs to the second.
  Forget();
  ModalDriver yes;
  yes.OnDialog(kConfigMainDialog, [](QWidget* main) { test::PressCancel(main); })
      .AnswerMessage(QMessageBox::Yes);
  Run(yes);
  EXPECT_EQ(Lines().back(), "AT$S\r");
}

TEST_F(MainWindowTest, AboutBoxReadsTheVersionEachTimeFromButtonAndMenu) {
  std::vector<QString> versions;
  auto readVersion = [&](QWidget* about) {
    QStringList programVersion;
    // Collects every label starting with "Version" so that a duplicate would show in the count.
    for (auto* label : about->findChildren<QLabel*>()) {
      if (label->text().startsWith("Version")) programVersion << label->text();
    }
    EXPECT_EQ(programVersion.size(), 1);
    // value(0) yields an empty string for an empty list, so a missing label fails the check
    // without an invalid access.
    EXPECT_TRUE(programVersion.value(0).startsWith(QStringLiteral("Version 1.10 ")));
    versions.push_back(test::TextOf(about, kIdFirmwareVersion));
    test::Click(about, kIdOk);
  };
  ModalDriver driver;
  driver.OnDialog(kConfigMainDialog, [](QWidget* main) { test::Click(main, kIdAbout); })
      .OnDialog(kAboutDialog, readVersion)
      .OnDialog(kConfigMainDialog,
                [](QWidget* main) {
                  // The window menu's entry, the last of the window's actions.
                  QList<QAction*> actions = main->actions();
                  // Guards the index below: a separator and the entry itself need at least two
                  // actions.
                  ASSERT_GE(actions.size(), 2);
                  EXPECT_TRUE(actions[actions.size() - 2]->isSeparator());
                  EXPECT_EQ(actions.back()->text(), QStringLiteral("バージョン情報 (&A)..."));
                  // Opens the about box in its own modal loop, so this call returns only after the
                  // next step has closed that box.
                  actions.back()->trigger();
                })
      .OnDialog(kAboutDialog, readVersion);
  Leave(driver);
  Run(driver);
  ASSERT_EQ(versions.size(), 2u);
  EXPECT_FALSE(versions[0].isEmpty());
  EXPECT_EQ(versions[0], versions[1]);
  const LineList sent = Lines();
  // One query for each of the two openings: the version is not remembered from the first.
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "ATI3\r"), 2);
}

TEST_F(MainWindowTest, HelpOpensTheGuideInTheDesktopsViewer) {
  ModalDriver driver;
  driver.OnDialog(kConfigMainDialog, [this](QWidget* main) {
    test::Click(main, kIdHelp);
    // The desktop's viewer reported no failure, so the program's own window must not have been
    // created.
    EXPECT_EQ(help_.OwnViewer(), nullptr);
  });
  Leave(driver);
  Run(driver);
  ASSERT_EQ(helpOpened_.size(), 1);
  EXPECT_EQ(helpOpened_[0], QUrl::fromLocalFile(guide_));
}

TEST_F(MainWindowTest, HelpAndF1WithoutADesktopViewerShowTheGuideInTheProgramsOwnWindow) {
  desktopShows_ = false;
  const std::pair<const char*, std::function<void(QWidget*)>> asks[] = {
      {"ヘルプ", [](QWidget* main) { test::Click(main, kIdHelp); }},
      {"F1",
       [](QWidget* main) {
         // By default a Qt shortcut answers only in the active window, so the main window is
         // activated before the key is sent.
         QApplication::setActiveWindow(main);
         QTest::keyClick(main, Qt::Key_F1);
       }},
  };
  for (const auto& [name, ask] : asks) {
    SCOPED_TRACE(name);
    ModalDriver driver;
    // The copy is needed because C++17 does not let a lambda capture a structured binding by its
    // bare name.
    driver.OnDialog(kConfigMainDialog, [&, ask = ask](QWidget* main) {
      ask(main);
      ask(main);  // a second request brings the same window forward
      QWidget* viewer = help_.OwnViewer();
      ASSERT_NE(viewer, nullptr);
      EXPECT_TRUE(viewer->isVisible());
      EXPECT_EQ(viewer->parentWidget(), main) << "a window over the main window, usable beside it";
      EXPECT_EQ(viewer->windowTitle(), QStringLiteral("taconfig ヘルプ"));
      // Two requests were made, so a count of one shows that the second reused the window.
      EXPECT_EQ(main->findChildren<HelpViewer*>().size(), 1);
      auto* browser = viewer->findChild<QTextBrowser*>();
      ASSERT_NE(browser, nullptr);
      EXPECT_TRUE(browser->isReadOnly());
      EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("目次")));
    });
    Leave(driver);
    Run(driver);
    // The viewer is a child of the main window and is destroyed with it; the launcher must then
    // give null, which also lets the next round start without a viewer.
    EXPECT_EQ(help_.OwnViewer(), nullptr) << "it closes with the main window";
    EXPECT_EQ(driver.Messages().size(), 1u) << "only the store question, no failure message";
  }
}

}  // namespace
}  // namespace ta
