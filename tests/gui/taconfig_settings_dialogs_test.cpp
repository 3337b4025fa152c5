// taconfig's settings dialogs against the simulated adapter: read on open,
// every setting written back on 登録 in order, Cancel sends nothing, typing
// limits, the timer checks with their messages and focus.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "config_app/call_settings_dlg.h"
#include "config_app/config_templates.h"
#include "config_app/detail_settings_dlg.h"
#include "config_app/phone_book_dlg.h"
#include "desktop/template_dialog.h"
#include "tests/gui/modal_driver.h"
#include "tests/support/simulated_adapter_test.h"

namespace ta {
namespace {

using test::ModalDriver;
using LineList = std::vector<std::string>;

QLineEdit* EditOf(QWidget* dialog, int id) {
  return qobject_cast<QLineEdit*>(FindControl(dialog, id));
}

class SettingsDialogTest : public test::SimulatedAdapterTest {
 protected:
  void SetUp() override {
    SimulatedAdapterTest::SetUp();
    sim::AdapterModel& model = device_->Model();
    model.ownAddress = {"0312345678", "12"};
    model.dataPort.subaddressCheck = true;
    model.dataPort.globalCheck = false;
    model.dataPort.discrimination = 2;
    model.dataPort.callerIdNotify = 0;
    model.dataPort.noTrafficMinutes = 7;
    model.dataPort.dataTransferHours = 3;
    model.dataPort.callback = true;
    model.multilinkSettings = {true, 20, 30, 70, 40};
    model.erMode = 1;
    model.phoneBook = {};
    model.phoneBook[0] = {"0311112222", "1"};
    model.phoneBook[2] = {"0455556666", ""};
    model.phoneBook[9] = {"09012345678", "1234567890123456789"};
    Connect();
  }

  // Runs `dialog` modally with `driver` and forgets the lines it sent when opening.
  template <typename Dialog>
  LineList RunAfterOpening(ModalDriver& driver, std::size_t openingLines) {
    Dialog dialog;
    dialog.exec();
    EXPECT_TRUE(driver.Done());
    const LineList all = Lines();
    EXPECT_GE(all.size(), openingLines);
    return LineList(all.begin() + static_cast<long>(std::min(openingLines, all.size())), all.end());
  }
};

// --- Call settings ---

TEST_F(SettingsDialogTest, CallSettingsOpenAndRegisterWritesTheAdapterValuesBack) {
  const sim::AdapterModel before = device_->Model();
  std::map<int, bool> checked;
  int discrimination = -2;
  ModalDriver driver;
  driver.OnDialog(kCallSettingsDialog, [&](QWidget* dialog) {
    auto* d = static_cast<TemplateDialog*>(dialog);
    for (int id : {kIdAcceptWithoutSubaddress, kIdGlobalAccept, kIdGlobalRefuse, kIdCallerIdNotify,
                   kIdCallerIdHide, kIdCallerIdAsContracted}) {
      checked[id] = d->IsChecked(id);
    }
    discrimination = d->ComboIndex(kIdDiscrimination);
    EXPECT_EQ(dialog->focusWidget(), d->Control(kIdOwnAddress));
    test::Click(dialog, kIdOk);
  });
  const LineList sent = RunAfterOpening<CCallSettingsDlg>(driver, 2);
  EXPECT_EQ(sent,
            (LineList{"AT#Z0312345678/12\r", "AT$N6=1\r", "AT$N5=0\r", "AT$N2=2\r", "AT$N12=0\r"}));
  EXPECT_FALSE(checked[kIdAcceptWithoutSubaddress]);
  EXPECT_TRUE(checked[kIdGlobalAccept]) << "global check off: global calls accepted";
  EXPECT_FALSE(checked[kIdGlobalRefuse]);
  EXPECT_TRUE(checked[kIdCallerIdHide]);
  EXPECT_EQ(discrimination, 2);
  EXPECT_EQ(device_->Model(), before);
}

TEST_F(SettingsDialogTest, CallSettingsCancelSendsNothingAfterTheQueries) {
  ModalDriver driver;
  driver.OnDialog(kCallSettingsDialog, [](QWidget* dialog) {
    QTest::keyClicks(EditOf(dialog, kIdOwnAddress), "999");
    test::Click(dialog, kIdGlobalAccept);
    test::PressCancel(dialog);
  });
  const LineList sent = RunAfterOpening<CCallSettingsDlg>(driver, 2);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(Lines()[0], "AT#H\r");
  EXPECT_EQ(Lines()[1], "AT$N\r");
}

TEST_F(SettingsDialogTest, CallSettingsEditsTakeDigitsOnlyUpToTheirLimits) {
  QString address;
  QString subaddress;
  ModalDriver driver;
  driver.OnDialog(kCallSettingsDialog, [&](QWidget* dialog) {
    QLineEdit* a = EditOf(dialog, kIdOwnAddress);
    QLineEdit* s = EditOf(dialog, kIdOwnSubaddress);
    a->clear();
    s->clear();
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
  EXPECT_EQ(sent[0], "AT#Z12345678901234567890123456789012/9876543210987654321\r");
}

TEST_F(SettingsDialogTest, CallSettingsEmptySubaddressAndCallerIdLeftToTheSubscription) {
  device_->Model().ownAddress = {"0312345678", ""};
  device_->Model().dataPort.callerIdNotify = 2;
  bool asContracted = false;
  ModalDriver driver;
  driver.OnDialog(kCallSettingsDialog, [&](QWidget* dialog) {
    asContracted = static_cast<TemplateDialog*>(dialog)->IsChecked(kIdCallerIdAsContracted);
    test::Click(dialog, kIdOk);
  });
  const LineList sent = RunAfterOpening<CCallSettingsDlg>(driver, 2);
  EXPECT_TRUE(asContracted);
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[0], "AT#Z0312345678\r");
  EXPECT_EQ(sent[4], "AT$N12=2\r");
}

TEST_F(SettingsDialogTest, TooLongAnAddressFromTheAdapterIsSentThenRefused) {
  device_->Model().ownAddress = {"123456789012345678901234567890123", ""};  // 33 digits
  bool focusOnAddress = false;
  ModalDriver driver;
  driver.OnDialog(kCallSettingsDialog, [](QWidget* dialog) { test::Click(dialog, kIdOk); })
      .AnswerMessage(QMessageBox::Ok)
      .OnDialog(kCallSettingsDialog, [&](QWidget* dialog) {
        focusOnAddress = dialog->focusWidget() == FindControl(dialog, kIdOwnAddress);
        test::PressCancel(dialog);
      });
  const LineList sent = RunAfterOpening<CCallSettingsDlg>(driver, 2);
  ASSERT_EQ(driver.Messages().size(), 1u);
  EXPECT_EQ(driver.Messages()[0], QStringLiteral("32 文字以内で入力してください。"));
  EXPECT_TRUE(focusOnAddress);
  EXPECT_EQ(sent.size(), 5u) << "the lines went out before the check";
}

TEST_F(SettingsDialogTest, PhoneBookCancelledOverCallSettingsLeavesThemUnchanged) {
  ModalDriver driver;
  driver.OnDialog(kCallSettingsDialog, [](QWidget* dialog) { test::Click(dialog, kIdPhoneBook); })
      .OnDialog(kPhoneBookDialog,
                [](QWidget* book) {
                  test::Click(book, kIdClearAll);
                  test::PressCancel(book);
                })
      .OnDialog(kCallSettingsDialog, [](QWidget* dialog) { test::Click(dialog, kIdOk); });
  const LineList sent = RunAfterOpening<CCallSettingsDlg>(driver, 2);
  EXPECT_EQ(sent, (LineList{"AT&H\r", "AT#Z0312345678/12\r", "AT$N6=1\r", "AT$N5=0\r", "AT$N2=2\r",
                            "AT$N12=0\r"}));
}

// --- Phone book ---

TEST_F(SettingsDialogTest, PhoneBookOpenAndRegisterWritesTheTenEntriesBack) {
  QString entry2Address;
  QString entry2Subaddress;
  ModalDriver driver;
  driver.OnDialog(kPhoneBookDialog, [&](QWidget* book) {
    entry2Address = test::TextOf(book, 1015);
    entry2Subaddress = test::TextOf(book, 1014);
    EXPECT_EQ(book->focusWidget(), FindControl(book, 1010));
    test::Click(book, kIdOk);
  });
  const LineList sent = RunAfterOpening<CPhoneBookDlg>(driver, 1);
  EXPECT_EQ(entry2Address, QStringLiteral("0455556666")) << "entry 2 lives in 1015";
  EXPECT_EQ(entry2Subaddress, QString());
  EXPECT_EQ(sent, (LineList{"AT&Z0=0311112222/1\r", "AT&Z1=\r", "AT&Z2=0455556666\r", "AT&Z3=\r",
                            "AT&Z4=\r", "AT&Z5=\r", "AT&Z6=\r", "AT&Z7=\r", "AT&Z8=\r",
                            "AT&Z9=09012345678/1234567890123456789\r"}));
}

TEST_F(SettingsDialogTest, PhoneBookClearAllThenCancelSendsNothingThenRegisterSendsEmpties) {
  ModalDriver cancel;
  cancel.OnDialog(kPhoneBookDialog, [](QWidget* book) {
    test::Click(book, kIdClearAll);
    EXPECT_EQ(test::TextOf(book, 1010), QString());
    EXPECT_EQ(test::TextOf(book, 1029), QString());
    test::PressCancel(book);
  });
  EXPECT_TRUE(RunAfterOpening<CPhoneBookDlg>(cancel, 1).empty());
  EXPECT_EQ(device_->Model().phoneBook[0].number, "0311112222");

  Forget();
  ModalDriver clear;
  clear.OnDialog(kPhoneBookDialog, [](QWidget* book) {
    test::Click(book, kIdClearAll);
    test::Click(book, kIdOk);
  });
  const LineList sent = RunAfterOpening<CPhoneBookDlg>(clear, 1);
  ASSERT_EQ(sent.size(), 10u);
  for (int entry = 0; entry < 10; ++entry) {
    EXPECT_EQ(sent[entry], "AT&Z" + std::to_string(entry) + "=\r");
  }
}

TEST_F(SettingsDialogTest, PhoneBookEditsTakeDigitsOnlyUpToTheirLimits) {
  QString address;
  QString subaddress;
  ModalDriver driver;
  driver.OnDialog(kPhoneBookDialog, [&](QWidget* book) {
    QLineEdit* a = EditOf(book, 1017);  // entry 3
    QLineEdit* s = EditOf(book, 1016);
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
  ASSERT_EQ(sent.size(), 10u);
  EXPECT_EQ(sent[3], "AT&Z3=" + address.toStdString() + "/" + subaddress.toStdString() + "\r");
}

// --- Detailed settings ---

TEST_F(SettingsDialogTest, DetailOpenAndRegisterWritesTheAdapterValuesBack) {
  const sim::AdapterModel before = device_->Model();
  QString addThreshold;
  std::map<int, bool> checked;
  ModalDriver driver;
  driver.OnDialog(kDetailSettingsDialog, [&](QWidget* dialog) {
    auto* d = static_cast<TemplateDialog*>(dialog);
    EXPECT_EQ(d->ControlText(kIdNoTrafficMinutes), QStringLiteral("7"));
    EXPECT_EQ(d->ControlText(kIdDataTransferHours), QStringLiteral("3"));
    addThreshold = d->ControlAs<QComboBox>(kIdLinkAddThreshold)->currentText();
    for (int id : {kIdBodOn, kIdErAlwaysOn, kIdCallbackOn}) checked[id] = d->IsChecked(id);
    EXPECT_EQ(dialog->focusWidget(), d->Control(kIdLinkAddTime));
    test::Click(dialog, kIdOk);
  });
  const LineList sent = RunAfterOpening<CDetailSettingsDlg>(driver, 4);
  EXPECT_EQ(Lines()[0], "AT$N\r");
  EXPECT_EQ(Lines()[1], "AT$M\r");
  EXPECT_EQ(Lines()[2], "AT\\S0\r");
  EXPECT_EQ(Lines()[3], "AT$N0\r");
  EXPECT_EQ(addThreshold, QStringLiteral("７０"));
  EXPECT_TRUE(checked[kIdBodOn]);
  EXPECT_TRUE(checked[kIdErAlwaysOn]);
  EXPECT_TRUE(checked[kIdCallbackOn]);
  EXPECT_EQ(sent, (LineList{"AT$N9=7\r", "AT$N14=3\r", "AT$M3=1\r", "AT$M4=20\r", "AT$M5=30\r",
                            "AT$M6=70\r", "AT$M7=40\r", "AT&D1\r", "AT$n10=1\r"}));
  EXPECT_EQ(device_->Model(), before);
}

TEST_F(SettingsDialogTest, DetailTimerChecksRefuseAndSendNothing) {
  struct Case {
    QString hours;
    QString minutes;
    QString message;
    int focus;
  };
  const Case cases[] = {
      {"3", "11", QStringLiteral("0 から 10 までの整数を入力してください。"), kIdNoTrafficMinutes},
      {"", "", QStringLiteral("正の整数を入力してください。"), kIdDataTransferHours},
      {"5a", "1", QStringLiteral("正の整数を入力してください。"), kIdDataTransferHours},
      {"-1", "1", QStringLiteral("正の整数を入力してください。"), kIdDataTransferHours},
      {"4294967296", "1", QStringLiteral("0 から 10 までの整数を入力してください。"),
       kIdDataTransferHours},
  };
  for (const Case& c : cases) {
    Forget();
    QWidget* focused = nullptr;
    QString selected;
    ModalDriver driver;
    driver
        .OnDialog(kDetailSettingsDialog,
                  [&](QWidget* dialog) {
                    EditOf(dialog, kIdDataTransferHours)->setText(c.hours);
                    EditOf(dialog, kIdNoTrafficMinutes)->setText(c.minutes);
                    test::Click(dialog, kIdOk);
                  })
        .AnswerMessage(QMessageBox::Ok)
        .OnDialog(kDetailSettingsDialog, [&](QWidget* dialog) {
          focused = dialog->focusWidget();
          selected = EditOf(dialog, c.focus)->selectedText();
          EXPECT_EQ(focused, FindControl(dialog, c.focus));
          test::PressCancel(dialog);
        });
    const LineList sent = RunAfterOpening<CDetailSettingsDlg>(driver, 4);
    ASSERT_EQ(driver.Messages().size(), 1u) << c.hours.toStdString();
    EXPECT_EQ(driver.Messages()[0], c.message) << c.hours.toStdString();
    EXPECT_EQ(selected, c.focus == kIdNoTrafficMinutes ? c.minutes : c.hours);
    EXPECT_TRUE(sent.empty()) << c.hours.toStdString();
  }
}

TEST_F(SettingsDialogTest, DetailTimersWithBlanksAndZerosAreAccepted) {
  ModalDriver driver;
  driver.OnDialog(kDetailSettingsDialog, [](QWidget* dialog) {
    EditOf(dialog, kIdDataTransferHours)->setText(" 5 ");
    EditOf(dialog, kIdNoTrafficMinutes)->setText("\t0");
    test::Click(dialog, kIdBodOff);
    test::Click(dialog, kIdOk);
  });
  const LineList sent = RunAfterOpening<CDetailSettingsDlg>(driver, 4);
  ASSERT_EQ(sent.size(), 9u);
  EXPECT_EQ(sent[0], "AT$N9=0\r");
  EXPECT_EQ(sent[1], "AT$N14=5\r");
  EXPECT_EQ(sent[2], "AT$M3=0\r");
  EXPECT_EQ(sent[3], "AT$M4=20\r") << "the combos are sent with BOD off too";
}

TEST_F(SettingsDialogTest, DetailCancelAfterChangingEverythingSendsNothing) {
  ModalDriver driver;
  driver.OnDialog(kDetailSettingsDialog, [](QWidget* dialog) {
    auto* d = static_cast<TemplateDialog*>(dialog);
    d->SetControlText(kIdNoTrafficMinutes, "99");
    d->SetComboIndex(kIdLinkDelThreshold, 0);
    test::Click(dialog, kIdErDuringCall);
    test::Click(dialog, kIdCallbackOff);
    test::PressCancel(dialog);
  });
  EXPECT_TRUE(RunAfterOpening<CDetailSettingsDlg>(driver, 4).empty());
}

}  // namespace
}  // namespace ta
