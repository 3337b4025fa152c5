// taconfig's settings dialogs on the fake host against the simulated adapter:
// read on open, every setting written back on 登録 in order, Cancel sends
// nothing, the length checks after the lines went out, the timer checks with
// their messages and focus, the phone book over the call settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "config_app/call_settings_dlg.h"
#include "config_app/config_templates.h"
#include "config_app/detail_settings_dlg.h"
#include "config_app/phone_book_dlg.h"
#include "tests/support/adapter_examples.h"
#include "tests/support/fake_program_host.h"
#include "tests/support/simulated_adapter_test.h"

namespace ta {
namespace {

using test::FakeWindow;
using LineList = std::vector<std::string>;

// Has the shape of a dialog script, so it can be handed to OnDialog whole as well as called at the
// end of a longer one.
void PressOk(FakeWindow& window) {
  window.Click(kIdOk);
}
void PressCancel(FakeWindow& window) {
  window.Click(kIdCancel);
}

// Each test queues on host_ what happens while a dialog is up, in order, then runs the dialog and
// compares the lines the adapter heard, the messages shown and the adapter's model. The dialogs
// are run for real; only the host and the device are simulated.
class SettingsDialogTest : public test::SimulatedAdapterTest {
 protected:
  void SetUp() override {
    SimulatedAdapterTest::SetUp();
    // The expected lines below rest on these seeded values, such as the own address 0312345678/12.
    // A test that needs others changes the model before it opens the dialog.
    test::SeedSettings(device_->Model());
    Connect();
  }

  // Runs `Dialog` modally with `host_`'s script; the lines it sent after its
  // `openingLines` reads.
  template <typename Dialog>
  LineList RunAfterOpening(std::size_t openingLines) {
    Dialog dialog(host_);
    dialog.DoModal();
    EXPECT_TRUE(host_.Done());
    // Lines() still holds what earlier runs in the same test sent, so a second run needs Forget()
    // first, or the wrong lines are skipped as opening reads.
    const LineList all = Lines();
    // EXPECT rather than ASSERT, because gtest's fatal checks cannot be used in a function that
    // returns a value. The std::min below therefore has to cover the failing case: with one line
    // and two opening reads it gives an empty list instead of stepping past the end.
    EXPECT_GE(all.size(), openingLines);
    return LineList(all.begin() + static_cast<long>(std::min(openingLines, all.size())), all.end());
  }

  test::FakeProgramHost host_;
};

TEST_F(SettingsDialogTest, CallSettingsOpenAndRegisterWritesTheAdapterValuesBack) {
  // A copy, not a reference: the comparison at the end needs the state from before the dialog
  // wrote anything.
  const sim::AdapterModel before = device_->Model();
  std::map<int, bool> checked;
  // Neither a row nor -1, the usual index for no selection, so a script that never ran cannot pass
  // for a combo value.
  int discrimination = -2;
  std::string address;
  std::string subaddress;
  host_.OnDialog(kCallSettingsDialog, [&](FakeWindow& dialog) {
    for (int id : {kIdAcceptWithoutSubaddress, kIdGlobalAccept, kIdGlobalRefuse, kIdCallerIdNotify,
                   kIdCallerIdHide, kIdCallerIdAsContracted}) {
      checked[id] = dialog.IsItemChecked(id);
    }
    discrimination = dialog.ItemComboIndex(kIdDiscrimination);
    address = dialog.ItemText(kIdOwnAddress);
    subaddress = dialog.ItemText(kIdOwnSubaddress);
    PressOk(dialog);
  });
  const LineList sent = RunAfterOpening<CCallSettingsDlg>(2);
  EXPECT_EQ(Lines()[0], "AT#H\r");
  EXPECT_EQ(Lines()[1], "AT$N\r");
  // The order is part of the check. The first choice is inverted on the line: "accept without
  // subaddress" unchecked gives $N6=1. Global calls accepted gives $N5=0, combo row 2 gives $N2=2
  // and a hidden caller ID gives $N12=0.
  EXPECT_EQ(sent,
            (LineList{"AT#Z0312345678/12\r", "AT$N6=1\r", "AT$N5=0\r", "AT$N2=2\r", "AT$N12=0\r"}));
  EXPECT_EQ(address, "0312345678");
  EXPECT_EQ(subaddress, "12");
  EXPECT_FALSE(checked[kIdAcceptWithoutSubaddress]);
  EXPECT_TRUE(checked[kIdGlobalAccept]) << "global check off: global calls accepted";
  EXPECT_FALSE(checked[kIdGlobalRefuse]);
  EXPECT_TRUE(checked[kIdCallerIdHide]);
  EXPECT_FALSE(checked[kIdCallerIdNotify]);
  EXPECT_EQ(discrimination, 2);
  // Reading and writing must be exact inverses: opening the dialog and pressing OK with nothing
  // edited leaves every adapter setting as it was.
  EXPECT_EQ(device_->Model(), before);
}

TEST_F(SettingsDialogTest, CallSettingsChangedChoicesAreWrittenAndCancelSendsNothing) {
  host_.OnDialog(kCallSettingsDialog, [](FakeWindow& dialog) {
    dialog.SetItemText(kIdOwnAddress, "999");
    dialog.Click(kIdGlobalRefuse);
    dialog.Click(kIdAcceptWithoutSubaddress);
    PressCancel(dialog);
  });
  // Opening has already sent its two reads; it is what follows them that must be empty after
  // Cancel.
  EXPECT_TRUE(RunAfterOpening<CCallSettingsDlg>(2).empty());

  // Without this the cancelled run's two reads would be skipped as the opening lines, and the
  // second run's own reads would turn up among the lines sent.
  Forget();
  host_.OnDialog(kCallSettingsDialog, [](FakeWindow& dialog) {
    dialog.SetItemText(kIdOwnAddress, "999");
    // With no subaddress the slash goes too: the line is AT#Z999, not AT#Z999/.
    dialog.SetItemText(kIdOwnSubaddress, "");
    dialog.Click(kIdGlobalRefuse);
    dialog.Click(kIdAcceptWithoutSubaddress);
    dialog.SetItemComboIndex(kIdDiscrimination, 0);
    dialog.Click(kIdCallerIdAsContracted);
    PressOk(dialog);
  });
  // The opposite choices to the seeded ones, so each setting is seen with a second value: $N6 goes
  // from 1 to 0, $N5 from 0 to 1, $N2 from 2 to 0 and $N12 from 0 to 2.
  EXPECT_EQ(RunAfterOpening<CCallSettingsDlg>(2),
            (LineList{"AT#Z999\r", "AT$N6=0\r", "AT$N5=1\r", "AT$N2=0\r", "AT$N12=2\r"}));
}

TEST_F(SettingsDialogTest, CallSettingsEmptySubaddressAndCallerIdLeftToTheSubscription) {
  // Changed after Connect() but before the dialog opens, which is early enough because the dialog
  // reads the adapter as it opens.
  device_->Model().ownAddress = {"0312345678", ""};
  device_->Model().dataPort.callerIdNotify = 2;
  bool asContracted = false;
  host_.OnDialog(kCallSettingsDialog, [&](FakeWindow& dialog) {
    asContracted = dialog.IsItemChecked(kIdCallerIdAsContracted);
    PressOk(dialog);
  });
  const LineList sent = RunAfterOpening<CCallSettingsDlg>(2);
  EXPECT_TRUE(asContracted);
  // Fatal, since the checks below index the first and the fifth line.
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[0], "AT#Z0312345678\r");
  EXPECT_EQ(sent[4], "AT$N12=2\r");
}

TEST_F(SettingsDialogTest, TooLongAnAddressFromTheAdapterIsSentThenRefused) {
  struct Case {
    const char* name;
    sim::Address own;
    int focus;
    const char* message;
  };
  // Each value is one over its limit: 33 digits against 32, then 20 against 19. They come from the
  // adapter's model because typing would be cut at the limit and never reach this check.
  const Case cases[] = {
      {"address",
       {"123456789012345678901234567890123", ""},
       kIdOwnAddress,
       "32 文字以内で入力してください。"},
      {"subaddress",
       {"0312345678", "12345678901234567890"},
       kIdOwnSubaddress,
       "19 文字以内で入力してください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Forget();
    device_->Model().ownAddress = c.own;
    // A host for each case, so that the message count starts from zero and no script is left over
    // from the case before.
    test::FakeProgramHost host;
    int focus = 0;
    bool stayed = false;
    // The same dialog is scripted twice: OK is refused with a message, the dialog stays up, and
    // the second script looks at it and closes it with Cancel.
    host.OnDialog(kCallSettingsDialog, PressOk)
        .AnswerMessage(MessageAnswer::kOk)
        .OnDialog(kCallSettingsDialog, [&](FakeWindow& dialog) {
          focus = dialog.Focus();
          stayed = dialog.IsShown();
          PressCancel(dialog);
        });
    CCallSettingsDlg(host).DoModal();
    EXPECT_TRUE(host.Done());
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0].text, c.message);
    EXPECT_EQ(host.Messages()[0].icon, MessageIcon::kWarning);
    EXPECT_EQ(focus, c.focus);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(Lines().size(), 2u + 5u) << "the lines went out before the check";
  }
}

// What the user types reaches the line as the edits take it: digits only, up
// to the typing limits the templates give (32 and 19).
TEST_F(SettingsDialogTest, TypedAddressesKeepToDigitsAndTheirLimitsOnTheLine) {
  // `run` hides which dialog class is opened, as RunAfterOpening takes it as a template argument.
  // `line` is the index, among the lines sent on OK, of the one that carries the typed address: 0
  // for the own address, 3 for phone book entry 3.
  struct Case {
    const char* name;
    int resourceId;
    int addressId;
    int subaddressId;
    std::function<LineList()> run;  // the lines sent after the opening reads
    std::size_t line;
    const char* sent;
  } const cases[] = {
      {"call settings", kCallSettingsDialog, kIdOwnAddress, kIdOwnSubaddress,
       [this] { return RunAfterOpening<CCallSettingsDlg>(2); }, 0,
       "AT#Z12345678901234567890123456789012/9876543210987654321\r"},
      {"phone book entry 3", kPhoneBookDialog, kPhoneBookRows[3].addressId,
       kPhoneBookRows[3].subaddressId, [this] { return RunAfterOpening<CPhoneBookDlg>(1); }, 3,
       "AT&Z3=12345678901234567890123456789012/9876543210987654321\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Forget();
    std::string address;
    std::string subaddress;
    host_.OnDialog(c.resourceId, [&](FakeWindow& dialog) {
      // The fields are emptied first, so that the result comes from the typed text alone.
      dialog.SetItemText(c.addressId, "");
      dialog.SetItemText(c.subaddressId, "");
      // Type() stands for the keyboard, where SetItemText() puts a text in directly. The letters
      // are dropped and use up none of the limit: 40 digits are typed here and the first 32 stay;
      // of the 24 digits below, the first 19 stay.
      dialog.Type(c.addressId, "12ab34567890123456789012345678901234567890");
      dialog.Type(c.subaddressId, "9x87654321098765432109876");
      address = dialog.ItemText(c.addressId);
      subaddress = dialog.ItemText(c.subaddressId);
      PressOk(dialog);
    });
    const LineList sent = c.run();
    EXPECT_EQ(address, "12345678901234567890123456789012");
    EXPECT_EQ(subaddress, "9876543210987654321");
    // Keeps the index below in range if too few lines went out.
    ASSERT_GT(sent.size(), c.line);
    EXPECT_EQ(sent[c.line], c.sent);
  }
}

TEST_F(SettingsDialogTest, PhoneBookCancelledOverCallSettingsLeavesThemUnchanged) {
  int bookParent = 0;
  // The phone book opens from inside the call settings, so the scripts run nested: call settings,
  // the book on top, then the call settings again once the book has closed.
  host_.OnDialog(kCallSettingsDialog, [](FakeWindow& dialog) { dialog.Click(kIdPhoneBook); })
      .OnDialog(kPhoneBookDialog,
                [&](FakeWindow& book) {
                  // A book without a parent gives 0, so the test fails on the comparison below
                  // instead of following a null pointer.
                  bookParent = book.Parent() ? book.Parent()->TemplateId() : 0;
                  book.Click(kIdClearAll);
                  PressCancel(book);
                })
      .OnDialog(kCallSettingsDialog, PressOk);
  const LineList sent = RunAfterOpening<CCallSettingsDlg>(2);
  EXPECT_EQ(bookParent, kCallSettingsDialog);
  // AT&H is the book's own read on opening. It counts as sent here because only the two reads of
  // the call settings were skipped. No AT&Z line follows, as the book was cancelled.
  EXPECT_EQ(sent, (LineList{"AT&H\r", "AT#Z0312345678/12\r", "AT$N6=1\r", "AT$N5=0\r", "AT$N2=2\r",
                            "AT$N12=0\r"}));
}

TEST_F(SettingsDialogTest, PhoneBookOpenAndRegisterWritesTheTenEntriesBackUnderTheNotice) {
  // Entry 2 has no subaddress, so the start value must differ from an empty text, or a script that
  // never ran would pass.
  std::string entry2Address = "unread";
  std::string entry2Subaddress = "unread";
  host_.OnDialog(kPhoneBookDialog, [&](FakeWindow& book) {
    // Plain control numbers instead of kPhoneBookRows, so this check does not lean on the table.
    // The address has the higher number of the two.
    entry2Address = book.ItemText(1015);
    entry2Subaddress = book.ItemText(1014);
    PressOk(book);
  });
  const LineList sent = RunAfterOpening<CPhoneBookDlg>(1);
  EXPECT_EQ(Lines()[0], "AT&H\r");
  EXPECT_EQ(entry2Address, "0455556666") << "entry 2 lives in 1015";
  EXPECT_EQ(entry2Subaddress, "");
  // All ten entries are written, the empty ones as "=" with nothing after it, and the slash
  // appears only where there is a subaddress. Entry 9 has a subaddress of exactly 19 digits, which
  // is still accepted.
  EXPECT_EQ(sent, (LineList{"AT&Z0=0311112222/1\r", "AT&Z1=\r", "AT&Z2=0455556666\r", "AT&Z3=\r",
                            "AT&Z4=\r", "AT&Z5=\r", "AT&Z6=\r", "AT&Z7=\r", "AT&Z8=\r",
                            "AT&Z9=09012345678/1234567890123456789\r"}));
  // One notice covers all ten writes. It belongs to the book's window and must be gone again by
  // the end, hence the count of open notices.
  EXPECT_EQ(host_.NoticeTexts(), std::vector<std::string>{"電話帳を登録中です..."});
  EXPECT_EQ(host_.NoticeParents(), std::vector<int>{kPhoneBookDialog});
  EXPECT_EQ(host_.OpenNotices(), 0);
}

TEST_F(SettingsDialogTest, PhoneBookClearAllThenCancelSendsNothingThenRegisterSendsEmpties) {
  std::vector<std::string> afterClear;
  host_.OnDialog(kPhoneBookDialog, [&](FakeWindow& book) {
    book.Click(kIdClearAll);
    for (const PhoneBookRow& row : kPhoneBookRows) {
      afterClear.push_back(book.ItemText(row.addressId) + book.ItemText(row.subaddressId));
    }
    PressCancel(book);
  });
  EXPECT_TRUE(RunAfterOpening<CPhoneBookDlg>(1).empty());
  // Ten empty strings, one for each row. Address and subaddress were joined, so a leftover in
  // either field fails.
  EXPECT_EQ(afterClear, std::vector<std::string>(10));
  // Clearing empties the fields only; the adapter keeps its entries until OK is pressed.
  EXPECT_EQ(device_->Model().phoneBook[0].number, "0311112222");

  Forget();
  host_.OnDialog(kPhoneBookDialog, [](FakeWindow& book) {
    book.Click(kIdClearAll);
    PressOk(book);
  });
  const LineList sent = RunAfterOpening<CPhoneBookDlg>(1);
  ASSERT_EQ(sent.size(), 10u);
  for (int entry = 0; entry < 10; ++entry) {
    EXPECT_EQ(sent[entry], "AT&Z" + std::to_string(entry) + "=\r");
  }
}

TEST_F(SettingsDialogTest, PhoneBookChecksEveryAddressBeforeAnySubaddress) {
  // Entry 9's subaddress and entry 4's address are both too long: the
  // addresses are checked first, and all ten went out before.
  device_->Model().phoneBook[4] = {"123456789012345678901234567890123", ""};
  device_->Model().phoneBook[9].subaddress = "12345678901234567890";
  int focus = 0;
  host_.OnDialog(kPhoneBookDialog, PressOk)
      .AnswerMessage(MessageAnswer::kOk)
      .OnDialog(kPhoneBookDialog, [&](FakeWindow& book) {
        focus = book.Focus();
        PressCancel(book);
      });
  // The length check does not hold the lines back: all ten were sent although the dialog then
  // refused to close.
  EXPECT_EQ(RunAfterOpening<CPhoneBookDlg>(1).size(), 10u);
  // Two fields are too long but there is one message: the check stops at the first it finds.
  ASSERT_EQ(host_.Messages().size(), 1u);
  EXPECT_EQ(host_.Messages()[0].text, "32 文字以内で入力してください。");
  EXPECT_EQ(focus, kPhoneBookRows[4].addressId);
}

TEST_F(SettingsDialogTest, DetailOpenAndRegisterWritesTheAdapterValuesBack) {
  const sim::AdapterModel before = device_->Model();
  std::string minutes;
  std::string hours;
  int addThreshold = -2;
  std::map<int, bool> checked;
  host_.OnDialog(kDetailSettingsDialog, [&](FakeWindow& dialog) {
    minutes = dialog.ItemText(kIdNoTrafficMinutes);
    hours = dialog.ItemText(kIdDataTransferHours);
    addThreshold = dialog.ItemComboIndex(kIdLinkAddThreshold);
    for (int id : {kIdBodOn, kIdBodOff, kIdErAlwaysOn, kIdErFollow, kIdCallbackOn}) {
      checked[id] = dialog.IsItemChecked(id);
    }
    PressOk(dialog);
  });
  const LineList sent = RunAfterOpening<CDetailSettingsDlg>(4);
  const LineList all = Lines();
  EXPECT_EQ(LineList(all.begin(), all.begin() + 4),
            (LineList{"AT$N\r", "AT$M\r", "AT\\S0\r", "AT$N0\r"}));
  EXPECT_EQ(minutes, "7");
  EXPECT_EQ(hours, "3");
  EXPECT_EQ(addThreshold, 1) << "the second of ６０, ７０, …";
  EXPECT_TRUE(checked[kIdBodOn]);
  EXPECT_FALSE(checked[kIdBodOff]);
  EXPECT_TRUE(checked[kIdErAlwaysOn]);
  EXPECT_FALSE(checked[kIdErFollow]);
  EXPECT_TRUE(checked[kIdCallbackOn]);
  // The combos show rows but the line carries the value: row 1 of a list that starts at 60 and
  // goes up by 10 is 60 + 10 = 70, sent as $M6=70. The last line has a small n, and the comparison
  // is exact.
  EXPECT_EQ(sent, (LineList{"AT$N9=7\r", "AT$N14=3\r", "AT$M3=1\r", "AT$M4=20\r", "AT$M5=30\r",
                            "AT$M6=70\r", "AT$M7=40\r", "AT&D1\r", "AT$n10=1\r"}));
  EXPECT_EQ(device_->Model(), before);
}

// Unlike the length checks of the other two dialogs, the timers are checked before anything is
// sent, so a refusal leaves the adapter untouched.
TEST_F(SettingsDialogTest, DetailTimerChecksRefuseAndSendNothing) {
  struct Case {
    const char* hours;
    const char* minutes;
    const char* message;
    int focus;
  };
  // With both fields empty the focus goes to the hours, so they are checked before the minutes.
  // 4294967296 is 2^32, which cut to 32 bits would become 0 and pass; it has to be refused as out
  // of range. A sign without digits is no number either.
  const Case cases[] = {
      {"3", "11", "0 から 10 までの整数を入力してください。", kIdNoTrafficMinutes},
      {"", "", "正の整数を入力してください。", kIdDataTransferHours},
      {"5a", "1", "正の整数を入力してください。", kIdDataTransferHours},
      {"-1", "1", "正の整数を入力してください。", kIdDataTransferHours},
      {"4294967296", "1", "0 から 10 までの整数を入力してください。", kIdDataTransferHours},
      {"1", "+", "正の整数を入力してください。", kIdNoTrafficMinutes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hours);
    Forget();
    test::FakeProgramHost host;
    int focus = 0;
    // One case refuses an empty field, whose selected text is empty too, so the start value has to
    // be something else.
    std::string selected = "unread";
    host.OnDialog(kDetailSettingsDialog,
                  [&](FakeWindow& dialog) {
                    dialog.SetItemText(kIdDataTransferHours, c.hours);
                    dialog.SetItemText(kIdNoTrafficMinutes, c.minutes);
                    PressOk(dialog);
                  })
        .AnswerMessage(MessageAnswer::kOk)
        .OnDialog(kDetailSettingsDialog, [&](FakeWindow& dialog) {
          focus = dialog.Focus();
          selected = dialog.SelectedText(c.focus);
          PressCancel(dialog);
        });
    CDetailSettingsDlg(host).DoModal();
    EXPECT_TRUE(host.Done());
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0].text, c.message);
    EXPECT_EQ(host.Messages()[0].icon, MessageIcon::kWarning);
    EXPECT_EQ(focus, c.focus);
    EXPECT_EQ(selected, c.focus == kIdNoTrafficMinutes ? c.minutes : c.hours)
        << "the refused value selected, for the user to type over";
    EXPECT_EQ(Lines().size(), 4u) << "the opening reads only";
  }
}

TEST_F(SettingsDialogTest, DetailTimersWithBlanksAndZerosAreAcceptedAndTheChoicesWritten) {
  host_.OnDialog(kDetailSettingsDialog, [](FakeWindow& dialog) {
    // Blanks around a number are ignored and not sent: " 5 " goes out as $N14=5 and "\t0" as
    // $N9=0. Zero is accepted, although one of the refusal messages asks for a positive integer.
    dialog.SetItemText(kIdDataTransferHours, " 5 ");
    dialog.SetItemText(kIdNoTrafficMinutes, "\t0");
    dialog.Click(kIdBodOff);
    dialog.SetItemComboIndex(kIdLinkDelThreshold, 0);
    dialog.Click(kIdErDuringCall);
    dialog.Click(kIdCallbackOff);
    PressOk(dialog);
  });
  const LineList sent = RunAfterOpening<CDetailSettingsDlg>(4);
  // The combos left alone keep their seeded values, 20, 30 and 70, while the changed one sends its
  // first row, 10.
  EXPECT_EQ(sent, (LineList{"AT$N9=0\r", "AT$N14=5\r", "AT$M3=0\r", "AT$M4=20\r", "AT$M5=30\r",
                            "AT$M6=70\r", "AT$M7=10\r", "AT&D2\r", "AT$n10=0\r"}))
      << "the combos are sent with BOD off too";
}

TEST_F(SettingsDialogTest, DetailCancelAfterChangingEverythingSendsNothing) {
  host_.OnDialog(kDetailSettingsDialog, [](FakeWindow& dialog) {
    dialog.SetItemText(kIdNoTrafficMinutes, "9");
    dialog.SetItemComboIndex(kIdLinkDelThreshold, 0);
    dialog.Click(kIdErDuringCall);
    dialog.Click(kIdCallbackOff);
    // Escape must act as Cancel does. The changes above are all valid, so it is not a failed check
    // that keeps them from being sent.
    dialog.PressEscape();
  });
  EXPECT_TRUE(RunAfterOpening<CDetailSettingsDlg>(4).empty());
}

}  // namespace
}  // namespace ta
