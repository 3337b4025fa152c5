// taconfig's windows on the fake host over an adapter that stops answering
// after the handshake: what they could read plus one no-answer message once
// each window is up, and no settings written that were never read. An adapter
// that answers, if only with ERROR, keeps the windows as they are.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "config_app/about_dlg.h"
#include "config_app/call_settings_dlg.h"
#include "config_app/config_main_dlg.h"
#include "config_app/config_templates.h"
#include "config_app/detail_settings_dlg.h"
#include "config_app/no_answer_message.h"
#include "config_app/phone_book_dlg.h"
#include "desktop/shell/port_globals.h"
#include "tests/support/adapter_examples.h"
#include "tests/support/fake_program_host.h"
#include "tests/support/simulated_adapter_test.h"

namespace ta {
namespace {

using test::FakeWindow;
using LineList = std::vector<std::string>;

using test::kSilences;
using test::Silence;

// Runs each test once for each way of falling silent in kSilences. The model gets values that
// differ from what the windows show when they could read nothing, so a value that did come through
// would be noticed.
class SilentAdapterTest : public test::SimulatedAdapterTest,
                          public ::testing::WithParamInterface<Silence> {
 protected:
  void SetUp() override {
    SimulatedAdapterTest::SetUp();
    g_portName = "COM1";
    sim::AdapterModel& model = device_->Model();
    model.calls.lastCharge = "120";
    model.firmwareVersion = "2.05";
    model.ownAddress = {"0312345678", "12"};
    model.phoneBook[0] = {"0311112222", "1"};
    model.dataPort.noTrafficMinutes = 7;
    // The order matters: the handshake needs an adapter that answers, so the silence starts only
    // after Connect().
    Connect();
    GetParam().start(*device_);
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const test::FakeMessage& message : host_.Messages()) texts.push_back(message.text);
    return texts;
  }

  test::FakeProgramHost host_;
  // Built from host_, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  const std::string noAnswer_ = NoAnswerMessage(host_);
};

TEST_P(SilentAdapterTest, MainWindowShowsWhatItReadAndSaysSoOnceItIsUp) {
  std::string lastCharge = "unread";
  std::string calledAddress = "unread";
  int messagesWhenUp = -1;
  // The first answer is queued ahead of the window's script because the no-answer message comes up
  // before the script gets its turn. The last one answers the store question that leaving the
  // window brings up.
  host_.AnswerMessage(MessageAnswer::kOk)
      .OnDialog(kConfigMainDialog,
                [&](FakeWindow& main) {
                  // Counted from inside the window's script, to tell a message shown by then from
                  // one that comes only on closing.
                  messagesWhenUp = static_cast<int>(host_.Messages().size());
                  lastCharge = main.ItemText(kIdLastCharge);
                  calledAddress = main.ItemText(kIdCalledAddress);
                  main.PressEscape();
                })
      .AnswerMessage(MessageAnswer::kNo);
  const std::int64_t start = clock_->NowMs();
  CConfigMainDlg(host_).DoModal();
  EXPECT_TRUE(host_.Done());
  // Only a device that is gone can be noticed at once. The other silences may use up waiting time,
  // so the clock is not checked for them.
  if (device_->IsGone()) {
    EXPECT_EQ(clock_->NowMs(), start) << "a pulled adapter holds nothing up";
  }
  ASSERT_EQ(host_.Messages().size(), 2u) << "the no-answer message, then the store question";
  EXPECT_EQ(host_.Messages()[0].text,
            "ＫＯＲＶＩＡＸ－７から応答がありません。\n"
            "ケーブルの接続とＫＯＲＶＩＡＸ－７の電源を確認してください。");
  EXPECT_EQ(host_.Messages()[0].icon, MessageIcon::kWarning);
  EXPECT_EQ(host_.Messages()[0].parentTemplate, kConfigMainDialog);
  EXPECT_NE(host_.Messages()[1].text, noAnswer_);
  EXPECT_EQ(messagesWhenUp, 1);
  // The model holds 120, so "0" shows that nothing was read.
  EXPECT_EQ(lastCharge, "0") << "what a silent adapter gives, as before";
  EXPECT_EQ(calledAddress, "");
}

TEST_P(SilentAdapterTest, AboutBoxShowsAnEmptyVersionAndSaysSo) {
  std::string version = "unread";
  host_.AnswerMessage(MessageAnswer::kOk).OnDialog(kAboutDialog, [&](FakeWindow& about) {
    version = about.ItemText(kIdFirmwareVersion);
    about.Click(kIdOk);
  });
  CAboutDlg(host_).DoModal();
  EXPECT_TRUE(host_.Done());
  EXPECT_EQ(Texts(), std::vector<std::string>{noAnswer_});
  // The model's 2.05 must not appear: the version field stays empty and the box still opens and
  // closes normally.
  EXPECT_EQ(version, "");
}

// What the one test below needs to treat the three dialogs alike. `openingReads` must match the
// number of lines a dialog sends when it opens, as it is the upper limit for what the adapter may
// hear.
struct SettingsDialog {
  const char* name;
  int resourceId;
  std::size_t openingReads;
  std::function<void(DialogHost&)> run;
};

const SettingsDialog kSettingsDialogs[] = {
    {"call settings", kCallSettingsDialog, 2,
     [](DialogHost& host) { CCallSettingsDlg(host).DoModal(); }},
    {"phone book", kPhoneBookDialog, 1, [](DialogHost& host) { CPhoneBookDlg(host).DoModal(); }},
    {"detail settings", kDetailSettingsDialog, 4,
     [](DialogHost& host) { CDetailSettingsDlg(host).DoModal(); }},
};

TEST_P(SilentAdapterTest, SettingsDialogsRegisterNothingTheyNeverRead) {
  const sim::AdapterModel before = device_->Model();
  for (const SettingsDialog& dialog : kSettingsDialogs) {
    SCOPED_TRACE(dialog.name);
    Forget();
    test::FakeProgramHost host;
    int writesBeforeOk = -1;
    // The message appears on opening, then again on OK, which neither writes nor closes the
    // dialog. That is why a second script is needed to cancel it.
    host.AnswerMessage(MessageAnswer::kOk)
        .OnDialog(dialog.resourceId,
                  [&](FakeWindow& d) {
                    writesBeforeOk = device_->WriteAttempts();
                    d.Click(kIdOk);
                  })
        .AnswerMessage(MessageAnswer::kOk)
        .OnDialog(dialog.resourceId, [](FakeWindow& d) { d.Click(kIdCancel); });
    dialog.run(host);
    EXPECT_TRUE(host.Done());
    // Counted as tried, not as heard: a gone adapter hears nothing whatever is sent.
    EXPECT_GT(writesBeforeOk, 0) << "the opening reads were tried";
    EXPECT_EQ(device_->WriteAttempts(), writesBeforeOk) << "nothing sent on 登録 or Cancel";
    ASSERT_EQ(host.Messages().size(), 2u) << "on opening, and again on 登録";
    EXPECT_EQ(host.Messages()[0].text, noAnswer_);
    EXPECT_EQ(host.Messages()[1].text, noAnswer_);
    EXPECT_EQ(host.Messages()[1].parentTemplate, dialog.resourceId);
    // An upper limit, not an exact count, because how many of the reads are heard depends on the
    // kind of silence.
    EXPECT_LE(Lines().size(), dialog.openingReads) << "its reads, no more";
    EXPECT_EQ(device_->Model(), before);
  }
}

// The names become part of the test names, so in kSilences they must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Adapter, SilentAdapterTest, ::testing::ValuesIn(kSilences),
                         [](const auto& info) { return std::string(info.param.name); });

// For adapters that fail only in part. Each test adds its own fault after Connect(), so the
// handshake is over by then.
class HalfSilentAdapterTest : public test::SimulatedAdapterTest {
 protected:
  void SetUp() override {
    SimulatedAdapterTest::SetUp();
    Connect();
  }
  test::FakeProgramHost host_;
};

// One failed read out of four blocks the whole write, including the settings that were read: a
// partly filled dialog must not overwrite the adapter with values it never had from it.
TEST_F(HalfSilentAdapterTest, OneUnansweredOpeningReadIsEnoughToWriteNothing) {
  device_->AddFault("hangup-after=3");  // the dialog's first read is answered, then the line dies
  std::string minutes;
  host_.AnswerMessage(MessageAnswer::kOk)
      .OnDialog(kDetailSettingsDialog,
                [&](FakeWindow& d) {
                  minutes = d.ItemText(kIdNoTrafficMinutes);
                  d.Click(kIdOk);
                })
      .AnswerMessage(MessageAnswer::kOk)
      .OnDialog(kDetailSettingsDialog, [](FakeWindow& d) { d.Click(kIdCancel); });
  CDetailSettingsDlg(host_).DoModal();
  EXPECT_TRUE(host_.Done());
  // As with full silence, one message on opening and one on OK.
  EXPECT_EQ(host_.Messages().size(), 2u);
  EXPECT_EQ(minutes, std::to_string(device_->Model().dataPort.noTrafficMinutes))
      << "what was read is shown";
  EXPECT_EQ(Lines(), LineList{"AT$N\r"}) << "the one line heard before it went";
}

// ERROR counts as an answer, so there is no message and OK does write. The dialog then sends what
// it shows after refused reads, such as AT#Z with an empty address. Four lines follow the two
// reads, with no $N2 among them.
TEST_F(HalfSilentAdapterTest, AnAdapterThatRefusesEverythingStillGetsItsSettings) {
  device_->AddFault("error");
  host_.OnDialog(kCallSettingsDialog, [](FakeWindow& d) { d.Click(kIdOk); });
  CCallSettingsDlg(host_).DoModal();
  EXPECT_TRUE(host_.Done());
  EXPECT_TRUE(host_.Messages().empty());
  // The fallbacks of a refused read, written back as they always were.
  EXPECT_EQ(Lines(),
            (LineList{"AT#H\r", "AT$N\r", "AT#Z\r", "AT$N6=1\r", "AT$N5=1\r", "AT$N12=2\r"}));
}

}  // namespace
}  // namespace ta
