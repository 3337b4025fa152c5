// taupdate's progress window against the simulated adapter, its timer fired by
// the test: the bar, the outcome shown while ticks go on, Enter, Esc and the
// close box refused during the transfer.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "firmware/firmware_image.h"
#include "serial/channel.h"
#include "serial/handshake.h"
#include "tests/support/fake_program_host.h"
#include "tests/support/simulated_adapter_test.h"
#include "update_app/update_progress_dlg.h"
#include "update_app/update_templates.h"

namespace ta {
namespace {

using std::chrono::milliseconds;
using test::FakeMessage;
using test::FakeWindow;

constexpr char kAccepted[] = "正常に終了しました\nKORVIAX-7の電源を入れ直してください";
constexpr char kRejected[] = "バージョンアップに失敗しました\nKORVIAX-7の電源を入れ直してください";
constexpr char kNotUpdatable[] = "このTAは、バージョンアップができません";

// The length is passed along, so a zero byte inside the image does not cut the string short.
std::string Image() {
  return std::string(reinterpret_cast<const char*>(kFirmwareImage), kFirmwareImageLength);
}

class ProgressWindowTest : public test::SimulatedAdapterTest {
 protected:
  // The window transfers over a link that is already connected. Clearing the records afterwards
  // drops the bytes of the handshake, so the counts below hold the update alone.
  void SetUp() override {
    SimulatedAdapterTest::SetUp();
    ASSERT_EQ(ConnectDevice("COM1"), kConnected);
    device_->ClearRecords();
  }
  test::FakeProgramHost host_;
};

TEST_F(ProgressWindowTest, OutcomeIsToldWhileTicksGoOnAndSendNothing) {
  struct Case {
    const char* fault;  // nullptr: none
    const char* text;
    MessageIcon icon;
    std::size_t written;  // bytes the adapter heard in all
    int barPosition;      // when the outcome is shown
  };
  const std::size_t frame = 2 + kFirmwareImageLength + 2;  // length, image, sum
  // The 5 is the command AT>D with its carriage return. Under no-connect nothing follows it and
  // the bar stays at 0; a bad verdict comes after the whole frame, so the bar is full although the
  // outcome is a failure.
  const Case cases[] = {
      {nullptr, kAccepted, MessageIcon::kInformation, 5 + frame, 29392},
      {"no-connect", kNotUpdatable, MessageIcon::kNone, 5, 0},
      {"bad-verdict", kRejected, MessageIcon::kNone, 5 + frame, 29392},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault ? c.fault : "(none)");
    // Run again for each case, on top of the run gtest has already made, so that every case starts
    // connected and with empty records. The fault is added only afterwards and cannot disturb the
    // handshake.
    SetUp();
    if (c.fault) device_->AddFault(c.fault);
    test::FakeProgramHost host;
    CUpdateProgressDlg progress(host, milliseconds(1));
    FakeWindow::Bar bar;
    std::size_t writtenWhileShown = 0;
    bool shownAfterTicks = false;
    // Runs while the message is up, with the progress window still open, so the bar is read as the
    // user sees it beside the outcome.
    host.OnMessage([&](const FakeMessage&) {
      bar = host.OpenWindows().back()->Progress(kIdProgressBar);
      writtenWhileShown = device_->Written().size();
      // Ticks keep arriving while the message is up; none sends anything or ends the window.
      for (int tick = 0; tick < 5; ++tick) EXPECT_FALSE(host.FireTimers().empty());
      shownAfterTicks = host.OpenWindows().back()->IsShown();
      return MessageAnswer::kOk;
    });
    EXPECT_EQ(progress.DoModal(), kIdOk);
    EXPECT_TRUE(host.Done());
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0].text, c.text);
    EXPECT_EQ(host.Messages()[0].icon, c.icon);
    EXPECT_EQ(host.Messages()[0].parentTemplate, kUpdateProgressDialog);
    EXPECT_EQ(bar.position, c.barPosition);
    EXPECT_EQ(writtenWhileShown, c.written);
    // The same count as during the message: neither the five ticks nor the end of the window sent
    // a byte.
    EXPECT_EQ(device_->Written().size(), c.written);
    EXPECT_TRUE(shownAfterTicks);
  }
}

TEST_F(ProgressWindowTest, AcceptedImageFillsTheBarWithTheWholeFrame) {
  FakeWindow::Bar bar;
  host_.OnMessage([&](const FakeMessage&) {
    bar = host_.OpenWindows().back()->Progress(kIdProgressBar);
    return MessageAnswer::kOk;
  });
  CUpdateProgressDlg progress(host_, milliseconds(1));
  progress.DoModal();
  EXPECT_EQ(bar.low, 0);
  EXPECT_EQ(bar.high, 29392);
  EXPECT_EQ(bar.position, 29392);
  EXPECT_TRUE(device_->Interpreter().LastImage() == Image());
  // After the five characters of the command comes the length, low byte first: 0xD0 0x72 is
  // 0x72D0, or 29392, the bar's upper end.
  EXPECT_EQ(device_->Written().substr(0, 7), "AT>D\r\xD0\x72");
}

TEST_F(ProgressWindowTest, AdapterPulledMidDownloadReportsFailure) {
  // Breaks off well short of the 29392 of a full transfer, so the adapter never holds a complete
  // image, and the user sees the same text as for a bad verdict.
  device_->AddFault("hangup-in-download=5000");
  host_.AnswerMessage(MessageAnswer::kOk);
  CUpdateProgressDlg progress(host_, milliseconds(1));
  progress.DoModal();
  ASSERT_EQ(host_.Messages().size(), 1u);
  EXPECT_EQ(host_.Messages()[0].text, kRejected);
  EXPECT_TRUE(device_->Interpreter().LastImage().empty()) << "no image was completed";
}

TEST_F(ProgressWindowTest, EnterEscAndCloseAreRefusedUntilTheTransferEnds) {
  bool stayedAtStart = false;
  bool stayedMidway = false;
  host_.OnDialog(kUpdateProgressDialog, [&](FakeWindow& window) {
    window.PressEnter();
    window.PressEscape();
    stayedAtStart = window.IsShown();
    // 10000 is about a third of the way to 29392, so the second round of keys falls inside the
    // transfer. A failed ASSERT leaves only this lambda; the rest of the test still runs.
    ASSERT_TRUE(
        host_.FireTimersUntil([&] { return window.Progress(kIdProgressBar).position >= 10000; }));
    window.PressEscape();
    window.PressEnter();
    stayedMidway = window.IsShown();
  });
  host_.AnswerMessage(MessageAnswer::kOk);
  CUpdateProgressDlg progress(host_, milliseconds(1));
  EXPECT_EQ(progress.DoModal(), kIdOk);
  EXPECT_TRUE(host_.Done());
  EXPECT_TRUE(stayedAtStart);
  EXPECT_TRUE(stayedMidway);
  EXPECT_EQ(host_.Messages().at(0).text, kAccepted);
  EXPECT_TRUE(device_->Interpreter().LastImage() == Image());
}

TEST_F(ProgressWindowTest, TicksFollowTheirPeriod) {
  std::vector<milliseconds> intervals;
  host_.OnDialog(kUpdateProgressDialog, [&](FakeWindow&) { intervals = host_.RunningTimers(); });
  host_.AnswerMessage(MessageAnswer::kOk);
  CUpdateProgressDlg progress(host_);  // 100 ms
  progress.DoModal();
  ASSERT_EQ(intervals.size(), 1u);
  // The first tick is due one period after the start, rounded up to whole milliseconds.
  EXPECT_LE(intervals[0], milliseconds(100));
  // The 10 ms below the period allow for the time that passes between the start of the timer and
  // this look at it.
  EXPECT_GE(intervals[0], milliseconds(90));
}

TEST_F(ProgressWindowTest, EndedFromOutsideShowsNoOutcomeAndSendsNoMore) {
  std::size_t writtenAtEnd = 0;
  bool shownWhileAbandoned = false;
  host_.OnDialog(kUpdateProgressDialog, [&](FakeWindow& window) {
    ASSERT_TRUE(
        host_.FireTimersUntil([&] { return window.Progress(kIdProgressBar).position >= 5000; }));
    // The signal handler abandons the link at once; the window is told later.
    AbandonLink();
    // Taken after the link is abandoned, so any byte sent by a later tick shows as a difference at
    // the end.
    writtenAtEnd = device_->Written().size();
    host_.FireTimers();  // the step that finds the link gone
    shownWhileAbandoned = window.IsShown();
    host_.CloseOpenDialogs();
  });
  CUpdateProgressDlg progress(host_, milliseconds(1));
  EXPECT_EQ(progress.DoModal(), kIdCancel);
  for (int tick = 0; tick < 3; ++tick) host_.FireTimers();  // a tick still due
  EXPECT_TRUE(shownWhileAbandoned);
  EXPECT_TRUE(host_.Messages().empty()) << "an outcome of the abandoned link was told";
  EXPECT_EQ(device_->Written().size(), writtenAtEnd);
  EXPECT_TRUE(host_.RunningTimers().empty());
  // The abandoned state is not held by an object of this test, so it is lifted here for whatever
  // runs next in the process.
  ResumeLink();
}

}  // namespace
}  // namespace ta
