// The outcome of every command exchange. The operations keep their fixed
// behaviour (no status, fallback values on silence); a caller that must know
// whether the adapter answered opens an ExchangeLog around the operations.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "serial/channel.h"

namespace ta {

enum class ExchangeOutcome {
  kAcknowledged,    // "OK\r\n" came
  kRefused,         // an "ERROR" result came instead
  kUnacknowledged,  // something came, but neither result before the time limit: cut short
  kNoAnswer,        // nothing at all came before the time limit
  kDeviceGone,      // the device went away during the wait
  kNotSent,         // not written at all: a log that stops at silence had seen one
  kInterrupted,     // written whole, then the wait for its answer ended by an exception
                    // from the idle hook (tactl's Ctrl-C): what the adapter did is not known
};

// Sample: "AT$N9=5\r\r\nOK\r\n" acknowledged; "AT$N9=x\r\r\nERROR\r\n" refused.
ExchangeOutcome OutcomeOfReply(std::string_view reply, WaitEnd end);

// True for the outcomes in which the adapter said nothing that can be used.
inline bool IsSilence(ExchangeOutcome outcome) {
  return outcome == ExchangeOutcome::kNoAnswer || outcome == ExchangeOutcome::kDeviceGone;
}

// True when the adapter did not finish its answer: silence, or an answer cut
// short before either result. Not a refusal: whatever comes next could be the
// rest of that answer, so a log that stops at silence stops here too.
inline bool IsUnanswered(ExchangeOutcome outcome) {
  return IsSilence(outcome) || outcome == ExchangeOutcome::kUnacknowledged;
}

// "acknowledged", "ERROR", "not acknowledged", "no answer", "device gone", "not sent",
// "interrupted".
const char* OutcomeText(ExchangeOutcome outcome);

struct Exchange {
  std::string commandLine;  // every piece as written, CR included
  std::string reply;        // everything collected
  ExchangeOutcome outcome;
};

// Records every exchange the command set makes while it lives. Logs may nest;
// each sees every exchange made during its own life. One thread only, like the channel.
//
// A log opened with AfterSilence::kStop also ends the conversation once an
// exchange went unanswered (IsUnanswered): every later command line, for the
// rest of the log's life, is recorded as kNotSent and not written, and its
// operation sees the empty reply of a silent adapter at once instead of after
// another time limit.
class ExchangeLog {
 public:
  enum class AfterSilence { kGoOn, kStop };
  explicit ExchangeLog(AfterSilence afterSilence = AfterSilence::kGoOn);
  ~ExchangeLog();
  ExchangeLog(const ExchangeLog&) = delete;
  ExchangeLog& operator=(const ExchangeLog&) = delete;

  const std::vector<Exchange>& Exchanges() const { return exchanges_; }
  // True when some exchange got no answer at all (time limit with nothing, or device gone).
  bool AnySilence() const;
  // The first exchange that went unanswered (IsUnanswered), or nullptr.
  const Exchange* FirstUnanswered() const;
  // The first exchange that was not acknowledged, or nullptr.
  const Exchange* FirstUnacknowledged() const;
  void Clear() { exchanges_.clear(); }

  // Called by the exchange itself for every command line.
  static void Record(const Exchange& exchange);
  // True when an open log that stops at silence has recorded an unanswered
  // exchange: the exchange sends nothing.
  static bool Stopped();

 private:
  std::vector<Exchange> exchanges_;
  AfterSilence afterSilence_;
};

}  // namespace ta
