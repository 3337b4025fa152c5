// Both programs on an English desktop (ctest runs this with LANGUAGE=en): the
// texts come from the English translation, every one of the eleven windows
// shows no Japanese character and no text cut short or overlapping another
// control, the cause texts and the messages are English, and the standard
// buttons keep Qt's own English.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "commands/cause_texts.h"
#include "commands/charge_replies.h"
#include "config_app/about_dlg.h"
#include "config_app/app_icon.h"
#include "config_app/call_settings_dlg.h"
#include "config_app/config_help.h"
#include "config_app/config_main_dlg.h"
#include "config_app/config_templates.h"
#include "config_app/detail_settings_dlg.h"
#include "config_app/no_answer_message.h"
#include "config_app/phone_book_dlg.h"
#include "config_app/port_select_dlg.h"
#include "desktop/qt/desktop_setup.h"
#include "desktop/qt/help.h"
#include "desktop/qt/message_box.h"
#include "desktop/qt/program_host.h"
#include "desktop/qt/startup_notice.h"
#include "desktop/qt/ui_language.h"
#include "desktop/shell/port_globals.h"
#include "desktop/shell/port_message.h"
#include "desktop/shell/startup_notice_template.h"
#include "desktop/shell/validation_messages.h"
#include "tests/gui/text_room.h"
#include "tests/support/japanese_text.h"
#include "tests/support/simulated_adapter_test.h"
#include "update_app/update_about_dlg.h"
#include "update_app/update_main_dlg.h"
#include "update_app/update_progress_dlg.h"
#include "update_app/update_templates.h"

namespace ta {
namespace {

using test::HasJapanese;

// The programs' own start-up, on the desktop ctest gives this test.
class EnglishDesktop : public ::testing::Environment {
 public:
  // Runs when the test run starts, not at registration: static initialisation comes before main,
  // when qApp has no application object to dereference yet.
  void SetUp() override { SetUpDesktop(*qApp, ConfigAppIcon()); }
};
// Initialising this constant is what registers the environment, before main runs. GoogleTest takes
// ownership of the object and deletes it, so it must not be deleted here.
const auto* const kEnglishDesktop = ::testing::AddGlobalTestEnvironment(new EnglishDesktop);

// Two separate results are checked: the language picked for the desktop, and the language the
// windows really show, which stays Japanese as long as the English translation is not loaded.
TEST(EnglishDesktop, ChoosesAndLoadsTheEnglishTranslation) {
  EXPECT_EQ(DesktopUiLanguage(), UiLanguage::kEnglish);
  EXPECT_EQ(ShownUiLanguage(), UiLanguage::kEnglish);
}

// Every text a window shows: caption, labels, buttons, group titles, combo
// items and the entries of its window menu.
QStringList ShownTexts(const QWidget& window) {
  // findChildren searches the whole tree by default, so labels and buttons nested inside group
  // boxes are collected too, and so are hidden ones. Text typed into line edits is not collected.
  QStringList texts{window.windowTitle()};
  for (const QLabel* label : window.findChildren<QLabel*>()) texts << label->text();
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    texts << button->text();
  }
  for (const QGroupBox* box : window.findChildren<QGroupBox*>()) texts << box->title();
  for (const QComboBox* combo : window.findChildren<QComboBox*>()) {
    // Walks the entire list, since a combo box displays just its current item and a Japanese entry
    // further down would otherwise go unnoticed.
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
  }
  for (const QAction* action : window.actions()) texts << action->text();
  return texts;
}

// The control's text shows whole on the lines it was written in, measured
// from its font apart from the code that fits texts to their controls.
void ExpectWholeText(const QWidget& control, const std::string& name) {
  // Needing exactly the control's size still passes; one pixel more in either direction fails.
  const test::TextRoom room = test::RoomNeeded(control);
  EXPECT_LE(room.width, control.width()) << "cut: " << name;
  EXPECT_LE(room.height, control.height()) << "cut: " << name;
}

// A window as the user sees it: opened (so it has read the adapter), every
// text English, whole, and clear of the other controls.
void ExpectEnglishAndWhole(QWidget& window, const char* name) {
  SCOPED_TRACE(name);
  window.show();
  // Lets the events posted by show() be handled first, so that texts and geometry are read from a
  // window that has finished opening.
  QCoreApplication::processEvents();
  for (const QString& text : ShownTexts(window)) {
    EXPECT_FALSE(HasJapanese(text)) << text.toStdString();
  }
  std::vector<const QWidget*> controls;
  // Direct children only, because geometry() is relative to the parent: a control nested deeper
  // would be measured in other coordinates than window.rect() and its neighbours here.
  for (const QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // A child counts as visible only while its window is shown, so this list has to be gathered
    // before the hide() below.
    if (control->isVisible()) controls.push_back(control);
  }
  // Names a control in failure messages by class and text, such as QLabel "abc". Kinds other than
  // label, button and group box get empty quotes.
  auto named = [](const QWidget* control) {
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(control)) text = label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) text = button->text();
    if (auto* box = qobject_cast<const QGroupBox*>(control)) text = box->title();
    return (QString::fromLatin1(control->metaObject()->className()) + " \"" + text + '"')
        .toStdString();
  };
  for (std::size_t i = 0; i < controls.size(); ++i) {
    ExpectWholeText(*controls[i], named(controls[i]));
    EXPECT_TRUE(window.rect().contains(controls[i]->geometry()))
        << "outside: " << named(controls[i]);
    // A group box frames the controls inside it.
    if (qobject_cast<const QGroupBox*>(controls[i])) continue;
    // Starting at i + 1 compares each pair once and no control with itself: four controls without
    // group boxes give six comparisons.
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      if (qobject_cast<const QGroupBox*>(controls[j])) continue;
      // Touching edges are allowed: a control at x 0 with width 10 covers pixels 0 to 9, so a
      // neighbour starting at x 10 does not intersect it.
      EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
          << named(controls[i]) << " overlaps " << named(controls[j]);
    }
  }
  // Hidden, not destroyed: callers go on to use the same window as a parent and read its controls.
  window.hide();
}

class EnglishWindowsTest : public test::SimulatedAdapterTest {
 protected:
  void SetUp() override {
    // Checked before anything else is set up; a fatal failure in SetUp makes GoogleTest skip the
    // test body, so no window is judged in the wrong language.
    ASSERT_EQ(ShownUiLanguage(), UiLanguage::kEnglish);
    SimulatedAdapterTest::SetUp();
    g_portName = "COM1";
    // The model has to hold the cause before a main window opens and reads it; 16 is what later
    // appears as "#16 Normal call clearing".
    device_->Model().calls.lastCause = 16;
    Connect();
  }
  QtProgramHost host_;
};

TEST_F(EnglishWindowsTest, TaconfigsSevenWindows) {
  CPortSelectDlg portSelectLogic(host_);
  // The built window is a temporary that lives until the end of this statement, which covers the
  // whole check.
  ExpectEnglishAndWhole(*host_.BuildWindow(portSelectLogic), "port selection");
  {
    CStartupNoticeDlg notice(ConfigNoticeTemplate(), kNoticeTextId);
    // The notice is constructed directly from its template, so its text has to be filled in before
    // the check or an empty control would be measured.
    notice.SetText(StartupNoticeText(host_));
    ExpectEnglishAndWhole(notice, "notice");
  }
  CConfigMainDlg mainLogic(host_);
  // Kept in a variable because it is the parent of the windows below. Being declared after
  // mainLogic, it is also destroyed before the logic object it was built from.
  const auto main = host_.BuildWindow(mainLogic);
  ExpectEnglishAndWhole(*main, "main window");
  // Both values come from the fixture: the port name from g_portName and the cause from the
  // simulated adapter. They are still readable although the window has been hidden again.
  EXPECT_EQ(main->ControlText(kIdPortInUse), QStringLiteral("COM1 in use"));
  EXPECT_EQ(main->ControlText(kIdCause), QStringLiteral("#16 Normal call clearing"));
  CAboutDlg about(host_);
  ExpectEnglishAndWhole(*host_.BuildWindow(about, main.get()), "about box");
  CCallSettingsDlg callSettings(host_);
  ExpectEnglishAndWhole(*host_.BuildWindow(callSettings, main.get()), "call settings");
  CPhoneBookDlg phoneBook(host_);
  ExpectEnglishAndWhole(*host_.BuildWindow(phoneBook, main.get()), "phone book");
  CDetailSettingsDlg detailSettingsLogic(host_);
  const auto detailSettings = host_.BuildWindow(detailSettingsLogic, main.get());
  ExpectEnglishAndWhole(*detailSettings, "detailed settings");
  // The combos list plain digits, in the order of the values they stand for.
  auto* linkAddTime = detailSettings->ControlAs<QComboBox>(kIdLinkAddTime);
  // A fatal check, since the pointer is dereferenced in the next lines.
  ASSERT_NE(linkAddTime, nullptr);
  EXPECT_EQ(linkAddTime->itemText(0), QStringLiteral("10"));
  // Index 0 giving 10 and index 5 giving 60 pins both the start of the list and its order.
  EXPECT_EQ(linkAddTime->itemText(5), QStringLiteral("60"));
}

TEST_F(EnglishWindowsTest, TaupdatesFourWindows) {
  CUpdateMainDlg mainLogic(host_);
  const auto main = host_.BuildWindow(mainLogic);
  ExpectEnglishAndWhole(*main, "main window");
  CUpdateAboutDlg aboutLogic(host_);
  const auto about = host_.BuildWindow(aboutLogic, main.get());
  ExpectEnglishAndWhole(*about, "about box");
  {
    CStartupNoticeDlg notice(UpdateNoticeTemplate(), kNoticeTextId);
    notice.SetText(StartupNoticeText(host_));
    ExpectEnglishAndWhole(notice, "notice");
  }
  // Its timer held back, so that nothing is sent.
  CUpdateProgressDlg progressLogic(host_, std::chrono::hours(24));
  const auto progress = host_.BuildWindow(progressLogic, main.get());
  ExpectEnglishAndWhole(*progress, "progress window");
}

TEST_F(EnglishWindowsTest, EveryCauseTextFitsTheCauseField) {
  CConfigMainDlg mainLogic(host_);
  const auto mainWindow = host_.BuildWindow(mainLogic);
  HostedDialog& main = *mainWindow;
  main.show();
  int described = 0;
  for (long cause = 0; cause < 128; ++cause) {
    // Numbers without a text of their own are skipped; the count after the loop makes sure that
    // this does not skip too many.
    if (CauseText(kCauseTextBase + cause).empty()) continue;
    ++described;
    // Builds the form with a leading number sign, so cause 16 becomes "#16" before the description
    // is added.
    std::string raw = "#";
    raw += std::to_string(cause);
    const std::string shown = DescribedCause(raw, TextLanguage::kEnglish);
    main.SetControlText(kIdCause, QString::fromStdString(shown));
    // Measured inside the loop, because every round replaces the text in the same control.
    ExpectWholeText(*main.Control(kIdCause), shown);
  }
  // Without this count the test would also pass if every lookup came back empty and nothing were
  // measured.
  EXPECT_EQ(described, 54);
}

TEST(EnglishTexts, MessagesAndTheHelpGuide) {
  // The port is passed as the bare number "3" and appears as COM3; EACCES selects the advice about
  // permissions in the second line.
  EXPECT_EQ(QString::fromStdString(PortOpenFailureMessage(QtProgramHost(), "3", EACCES)),
            QStringLiteral("Cannot open port COM3.\n(You have no permission to use the port. Add "
                           "your user to the dialout group and log in again.)"));
  const QtProgramHost host;
  EXPECT_EQ(LengthLimitMessage(host, 32), "Please enter no more than 32 characters.");
  EXPECT_EQ(PositiveIntegerMessage(host), "Please enter a positive integer.");
  EXPECT_EQ(IntegerRangeMessage(host, 0, 10), "Please enter an integer between 0 and 10.");
  EXPECT_EQ(NoAnswerMessage(host),
            "The KORVIA X-7 does not answer.\nCheck the cable and the KORVIA X-7's power.");
  EXPECT_EQ(host.Language(), WindowLanguage::kEnglish);
  EXPECT_FALSE(HasJapanese(HelpFailureMessage()));
  // Only the end of the path is compared, so the test does not depend on the folder the guide lies
  // in.
  EXPECT_TRUE(ConfigHelpFilePath().endsWith(QStringLiteral("/taconfig-help.html")));
}

TEST(EnglishTexts, StandardButtonsKeepQtsEnglish) {
  QStringList shown;
  // Queued before ShowMessage, which blocks in the box's own event loop; the timer fires inside
  // that loop, when the box is the active modal window.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    // The ampersand marks the keyboard shortcut letter in a button text and is removed so that the
    // plain words can be compared.
    for (QAbstractButton* button : box->buttons()) shown << button->text().remove('&');
    // Pressing Cancel ends the box's loop, so ShowMessage returns with the texts already
    // collected.
    box->button(QMessageBox::Cancel)->click();
  });
  ShowMessage(nullptr, QStringLiteral("Question"), QMessageBox::Warning,
              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  // The order of the buttons depends on the platform's style, so the texts are sorted before
  // comparing.
  shown.sort();
  EXPECT_EQ(shown, (QStringList{"Cancel", "No", "Yes"}));
}

}  // namespace
}  // namespace ta
