// taconfig's real settings dialogs on the Qt host against the simulated
// adapter: what the user can type (digits only, up to the limits) reaches the
// line, and a refused timer gets the focus with its text selected. What the
// dialogs read and write is tested on the fake host (tests/unit/config_app/).
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "config_app/call_settings_dlg.h"
#include "config_app/config_templates.h"
#include "config_app/detail_settings_dlg.h"
#include "config_app/phone_book_dlg.h"
#include "desktop/qt/dialog_window.h"
#include "desktop/qt/program_host.h"
#include "tests/gui/modal_driver.h"
#include "tests/support/adapter_examples.h"
#include "tests/support/simulated_adapter_test.h"

namespace ta {
namespace {

using test::ModalDriver;
using LineList = std::vector<std::string>;

// Gives null when the id belongs to something other than a line edit. Callers use the result
// unchecked, so pass only ids of line edits.
QLineEdit* EditOf(QWidget* dialog, int id) {
  return qobject_cast<QLineEdit*>(FindControl(dialog, id));
}

class SettingsDialogTest : public test::SimulatedAdapterTest {
 protected:
  void SetUp() override {
    SimulatedAdapterTest::SetUp();
    // Seeded before the dialogs open, because they read their settings from the adapter then.
    test::SeedSettings(device_->Model());
    Connect();
  }

  // Runs `dialog` modally with `driver` and forgets the lines it sent when opening.
  template <typename Dialog>
  LineList RunAfterOpening(ModalDriver& driver, std::size_t openingLines) {
    Dialog dialog(host_);
    dialog.DoModal();
    EXPECT_TRUE(driver.Done());
    const LineList all = Lines();
    EXPECT_GE(all.size(), openingLines);
    // The smaller of the two counts keeps the start within the list even when the check above has
    // failed. With 2 opening lines and 3 in all, the result is the last line.
    return LineList(all.begin() + static_cast<long>(std::min(openingLines, all.size())), all.end());
  }

  QtProgramHost host_;
};

TEST_F(SettingsDialogTest, CallSettingsEditsTakeDigitsOnlyUpToTheirLimits) {
  QString address;
  QString subaddress;
  ModalDriver driver;
  driver.OnDialog(kCallSettingsDialog, [&](QWidget* dialog) {
    QLineEdit* a = EditOf(dialog, kIdOwnAddress);
    QLineEdit* s = EditOf(dialog, kIdOwnSubaddress);
    // The edits open with the adapter's settings, which would otherwise use up part of the length
    // limit.
    a->clear();
    s->clear();
    // Typed key by key, so that the edit's own filter and limit apply. Without the letters this is
    // 40 digits, of which the first 32 stay; the subaddress has 24, of which 19 stay.
    QTest::keyClicks(a, "12ab34567890123456789012345678901234567890");
    QTest::keyClicks(s, "9x87654321098765432109876");
    address = a->text();
    subaddress = s->text();
    test::Click(dialog, kIdOk);
  });
  const LineList sent = RunAfterOpening<CCallSettingsDlg>(driver, 2);
  EXPECT_EQ(address, QStringLiteral("12345678901234567890123456789012"));
  EXPECT_EQ(subaddress, QStringLiteral("9876543210987654321"));
  ASSERT_FALSE(sent.empty());
  // Address and subaddress travel in one line, divided by a slash.
  EXPECT_EQ(sent[0], "AT#Z12345678901234567890123456789012/9876543210987654321\r");
}

TEST_F(SettingsDialogTest, PhoneBookEditsTakeDigitsOnlyUpToTheirLimits) {
  QString address;
  QString subaddress;
  ModalDriver driver;
  driver.OnDialog(kPhoneBookDialog, [&](QWidget* book) {
    QLineEdit* a = EditOf(book, 1017);  // entry 3
    QLineEdit* s = EditOf(book, 1016);
    // Typed without clearing, so the expected texts also require that this entry opens empty. The
    // 35 digits are cut to 32, and the 22 of the subaddress to 19.
    QTest::keyClicks(a, "0a1234567890123456789012345678901234");
    QTest::keyClicks(s, "5-123456789012345678901");
    address = a->text();
    subaddress = s->text();
    test::Click(book, kIdOk);
  });
  const LineList sent = RunAfterOpening<CPhoneBookDlg>(driver, 1);
  EXPECT_EQ(address.size(), 32);
  EXPECT_EQ(subaddress.size(), 19);
  EXPECT_EQ(address, QStringLiteral("01234567890123456789012345678901"));
  EXPECT_EQ(subaddress, QStringLiteral("5123456789012345678"));
  ASSERT_EQ(sent.size(), 10u);
  // Index 3 carries entry 3, so the entries are sent in order, counted from 0.
  EXPECT_EQ(sent[3], "AT&Z3=01234567890123456789012345678901/5123456789012345678\r");
}

TEST_F(SettingsDialogTest, DetailTimerChecksRefuseAndSendNothing) {
  struct Case {
    QString hours;
    QString minutes;
    QString message;
    int focus;
  };
  // With both fields empty the hours are reported, so they are checked before the minutes.
  // 4294967296 is 2 to the power 32: cut to 32 bits it would become 0 and pass as in range, but it
  // must be refused.
  const Case cases[] = {
      {"3", "11", QStringLiteral("0 から 10 までの整数を入力してください。"), kIdNoTrafficMinutes},
      {"", "", QStringLiteral("正の整数を入力してください。"), kIdDataTransferHours},
      {"5a", "1", QStringLiteral("正の整数を入力してください。"), kIdDataTransferHours},
      {"-1", "1", QStringLiteral("正の整数を入力してください。"), kIdDataTransferHours},
      {"4294967296", "1", QStringLiteral("0 から 10 までの整数を入力してください。"),
       kIdDataTransferHours},
  };
  for (const Case& c : cases) {
    // RunAfterOpening counts opening lines from the start of the record, so lines of the previous
    // case must be gone.
    Forget();
    QWidget* focused = nullptr;
    QString selected;
    ModalDriver driver;
    driver
        .OnDialog(kDetailSettingsDialog,
                  [&](QWidget* dialog) {
                    // setText does not pass through the edit's validator, so letters and signs
                    // such as "5a" and "-1" reach the check made on OK.
                    EditOf(dialog, kIdDataTransferHours)->setText(c.hours);
                    EditOf(dialog, kIdNoTrafficMinutes)->setText(c.minutes);
                    test::Click(dialog, kIdOk);
                  })
        .AnswerMessage(QMessageBox::Ok)
        .OnDialog(kDetailSettingsDialog, [&](QWidget* dialog) {
          // Looked at once the message is answered and the dialog is active again, which also
          // shows that the refusal left it open.
          focused = dialog->focusWidget();
          selected = EditOf(dialog, c.focus)->selectedText();
          EXPECT_EQ(focused, FindControl(dialog, c.focus));
          test::PressCancel(dialog);
        });
    const LineList sent = RunAfterOpening<CDetailSettingsDlg>(driver, 4);
    ASSERT_EQ(driver.Messages().size(), 1u) << c.hours.toStdString();
    EXPECT_EQ(driver.Messages()[0], c.message) << c.hours.toStdString();
    // The entire refused text must be selected, so that typing replaces it; for the empty case
    // that is an empty string.
    EXPECT_EQ(selected, c.focus == kIdNoTrafficMinutes ? c.minutes : c.hours);
    EXPECT_TRUE(sent.empty()) << c.hours.toStdString();
  }
}

}  // namespace
}  // namespace ta
