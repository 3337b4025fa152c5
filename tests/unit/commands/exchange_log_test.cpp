/*
 * Checks how an exchange with the adapter is classified and what a log keeps of it. The
 * classification is tested on plain reply texts; the rest runs real operations over the scripted
 * device, on the manual clock of the command fixture. A log gathers exchanges from its
 * construction to its destruction, without being passed to the operations, so each test creates it
 * before the operations it is to observe. A log can also change what the operations do, by holding
 * back lines after a silence.
 */
#include "commands/exchange_log.h"

#include <gtest/gtest.h>

#include <tuple>

#include "commands/commands.h"
#include "tests/unit/commands/command_fixture.h"

namespace ta {
namespace {

TEST(ExchangeOutcomes, FromReplyAndHowTheWaitEnded) {
  struct Case {
    const char* reply;
    WaitEnd end;
    ExchangeOutcome outcome;
  };
  // The reply is judged before the way the wait ended: a complete ERROR is a refusal even if the
  // device vanished. Without a complete answer, a vanished device outweighs partial text, and a
  // time limit separates an empty reply from a partial one.
  const Case cases[] = {
      {"AT$S\r\r\nOK\r\n", WaitEnd::kFound, ExchangeOutcome::kAcknowledged},
      {"AT$S\r\r\nERROR\r\n", WaitEnd::kTimeLimit, ExchangeOutcome::kRefused},
      {"AT$S\r\r\nERROR\r\n", WaitEnd::kDeviceGone, ExchangeOutcome::kRefused},
      {"AT$S\r", WaitEnd::kTimeLimit, ExchangeOutcome::kUnacknowledged},
      {"AT$S\r\r\nERRO", WaitEnd::kTimeLimit, ExchangeOutcome::kUnacknowledged},
      {"", WaitEnd::kTimeLimit, ExchangeOutcome::kNoAnswer},
      {"", WaitEnd::kDeviceGone, ExchangeOutcome::kDeviceGone},
      {"AT$S\r\r\nO", WaitEnd::kDeviceGone, ExchangeOutcome::kDeviceGone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OutcomeOfReply(c.reply, c.end), c.outcome) << c.reply;
  }
  // Silence, an answer cut short, something else; the windows ask only about silence.
  using O = ExchangeOutcome;
  // Each row gives the outcome, then IsSilence, then IsUnanswered. The two differ for
  // kUnacknowledged alone.
  const std::tuple<O, bool, bool> kinds[] = {
      {O::kNoAnswer, true, true},        {O::kDeviceGone, true, true},
      {O::kUnacknowledged, false, true}, {O::kRefused, false, false},
      {O::kAcknowledged, false, false},  {O::kNotSent, false, false},
      {O::kInterrupted, false, false},
  };
  for (const auto& [outcome, silence, unanswered] : kinds) {
    EXPECT_EQ(IsSilence(outcome), silence) << OutcomeText(outcome);
    EXPECT_EQ(IsUnanswered(outcome), unanswered) << OutcomeText(outcome);
  }
}

class ExchangeLogTest : public test::CommandTest {};

TEST_F(ExchangeLogTest, RecordsEveryCommandLineWithItsOutcome) {
  // One acknowledged line, one refused and the rest silent, so a single log holds three different
  // outcomes.
  device_->SetResponder([](const std::string& line) {
    if (line == "AT$N9=3\r") return line + "\r\nOK\r\n";
    if (line == "AT$N14=4\r") return line + "\r\nERROR\r\n";
    return std::string();  // silent
  });
  ExchangeLog log;
  SetLineTimers(3, 4);
  StoreSettings();
  // SetLineTimers contributes two command lines and StoreSettings one; the refusal of the second
  // does not keep the third from being sent.
  ASSERT_EQ(log.Exchanges().size(), 3u);
  EXPECT_EQ(log.Exchanges()[0].commandLine, "AT$N9=3\r");
  EXPECT_EQ(log.Exchanges()[0].outcome, ExchangeOutcome::kAcknowledged);
  EXPECT_EQ(log.Exchanges()[1].outcome, ExchangeOutcome::kRefused);
  EXPECT_EQ(log.Exchanges()[1].reply, "AT$N14=4\r\r\nERROR\r\n");
  EXPECT_EQ(log.Exchanges()[2].commandLine, "AT$S\r");
  EXPECT_EQ(log.Exchanges()[2].outcome, ExchangeOutcome::kNoAnswer);
  EXPECT_TRUE(log.AnySilence());
  // A refused line counts here although IsUnanswered is false for it, so the earlier refusal is
  // returned and not the later silence.
  ASSERT_NE(log.FirstUnacknowledged(), nullptr);
  EXPECT_EQ(log.FirstUnacknowledged()->commandLine, "AT$N14=4\r");
}

TEST_F(ExchangeLogTest, NestedLogsEachSeeTheExchangesOfTheirOwnLife) {
  AnswerLines();
  ExchangeLog outer;
  StoreSettings();
  {
    ExchangeLog inner;
    ResetToDefaults();
    EXPECT_EQ(inner.Exchanges().size(), 1u);
    EXPECT_FALSE(inner.AnySilence());
    EXPECT_EQ(inner.FirstUnacknowledged(), nullptr);
  }
  ClearTotalCharge();
  // The outer log also took in the exchange made while the inner one was alive; an inner log does
  // not hide it.
  EXPECT_EQ(outer.Exchanges().size(), 3u);
}

// Once the adapter is silent, or its answer stops short, a log that stops
// there lets nothing more reach the line and costs no further time limit; a log
// that goes on hears the rest.
TEST_F(ExchangeLogTest, ALogThatStopsAtSilenceSendsNothingAfterIt) {
  using O = ExchangeOutcome;
  for (const auto& [cut, outcome] : {std::pair{"", O::kNoAnswer}, {"AT", O::kUnacknowledged}}) {
    SCOPED_TRACE(cut);
    // The check of Written below compares the whole text, so the writes of the previous round have
    // to go first.
    device_->ClearWrites();
    device_->SetResponder([answer = std::string(cut)](const std::string& line) {
      return line.starts_with("AT$M4=") ? answer : line + "\r\nOK\r\n";
    });
    ExchangeLog log(ExchangeLog::AfterSilence::kStop);
    const std::int64_t start = clock_->NowMs();
    SetBodSettings(1, 2, 3, 1, 2);
    SetLineTimers(3, 4);
    EXPECT_LE(clock_->NowMs() - start, 4000) << "one time limit, not five";
    std::vector<O> outcomes;
    for (const Exchange& exchange : log.Exchanges()) outcomes.push_back(exchange.outcome);
    // Five lines of SetBodSettings and two of SetLineTimers: the first is acknowledged, the second
    // is cut short, and the other five are recorded without being written. The stop thus reaches
    // past the operation in which it began.
    EXPECT_EQ(outcomes, (std::vector<O>{O::kAcknowledged, outcome, O::kNotSent, O::kNotSent,
                                        O::kNotSent, O::kNotSent, O::kNotSent}));
    EXPECT_EQ(log.Exchanges()[6].commandLine, "AT$N14=4\r");
    EXPECT_EQ(device_->Written(), "AT$M3=1\rAT$M4=30\r");
  }
  device_->ClearWrites();
  // The logs that stop were destroyed with their loop rounds. The responder still cuts the AT$M4
  // line short, yet the fifth line is sent and acknowledged.
  ExchangeLog goingOn;
  SetBodSettings(1, 2, 3, 1, 2);
  EXPECT_EQ(goingOn.Exchanges().size(), 5u);
  EXPECT_EQ(goingOn.Exchanges()[4].outcome, ExchangeOutcome::kAcknowledged);
}

// An idle hook that throws (tactl's Ctrl-C) ends the exchange where it waits:
// a line the device took whole is recorded as interrupted, since the adapter
// may have carried it out; one cut off before its CR is not recorded at all.
TEST_F(ExchangeLogTest, AWaitEndedByTheIdleHookRecordsWhetherTheLineWentOutWhole) {
  struct Interrupted {};
  const struct {
    const char* during;
    std::int64_t drainMs;
    const char* writtenWhenThrown;  // the hook throws once the line has gone this far
    bool recorded;
  } cases[] = {
      {"the answer", 0, "AT$N9=3\r", true},
      {"the CR's drain", 50, "AT$N9=3\r", true},
      {"the first piece's drain", 50, "AT$N9=", false},
  };
  // The late answer leaves a wait in which the idle hook gets to run.
  AnswerLinesAfter(500);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.during);
    device_->ClearWrites();
    device_->SetDrainTimeMs(c.drainMs);
    // The hook holds a reference to the loop's case, so it has to be removed before the round
    // ends. Comparing the exact text written lets it throw at one chosen point: "AT$N9=" is
    // reached while the first piece drains.
    SetIdleHook([this, &c] {
      if (device_->Written() == c.writtenWhenThrown) throw Interrupted{};
    });
    ExchangeLog log;
    EXPECT_THROW(SetLineTimers(3, 4), Interrupted);
    SetIdleHook({});
    EXPECT_EQ(device_->Written(), c.writtenWhenThrown) << "written after the hook threw";
    if (c.recorded) {
      ASSERT_EQ(log.Exchanges().size(), 1u);
      EXPECT_EQ(log.Exchanges()[0].commandLine, "AT$N9=3\r");
      EXPECT_EQ(log.Exchanges()[0].outcome, ExchangeOutcome::kInterrupted);
    } else {
      EXPECT_TRUE(log.Exchanges().empty());
    }
  }
}

TEST_F(ExchangeLogTest, AnUnpluggedAdapterIsSilence) {
  device_->HangUp();
  ExchangeLog log;
  std::string version = "x";
  QueryFirmwareVersion(version);
  EXPECT_EQ(version, "");
  ASSERT_EQ(log.Exchanges().size(), 1u);
  // The empty reply alone would look like kNoAnswer; the end of the wait tells the two apart.
  EXPECT_EQ(log.Exchanges()[0].outcome, ExchangeOutcome::kDeviceGone);
}

}  // namespace
}  // namespace ta
