/*
 * Classifies the reply to each command line and copies the exchange into every log open at that
 * moment. Logs enter a shared list when constructed and leave it when destroyed, so the static
 * functions reach them without being passed one. SendCommandLine asks Stopped before writing and
 * calls Record afterwards.
 */
#include "commands/exchange_log.h"

#include <algorithm>

#include "serial/text.h"

namespace ta {

namespace {

// The pointers do not own the logs. The list has no lock, hence the one-thread rule.
std::vector<ExchangeLog*>& OpenLogs() {
  static std::vector<ExchangeLog*> logs;
  return logs;
}

}  // namespace

// The order of tests matters: an ERROR that arrived before the device vanished is still a refusal,
// and only a reply with neither result is judged by how the wait ended.
ExchangeOutcome OutcomeOfReply(std::string_view reply, WaitEnd end) {
  if (end == WaitEnd::kFound && Contains(reply, "OK\r\n")) return ExchangeOutcome::kAcknowledged;
  if (Contains(reply, "\r\nERROR\r\n")) return ExchangeOutcome::kRefused;
  if (end == WaitEnd::kDeviceGone) return ExchangeOutcome::kDeviceGone;
  if (reply.empty()) return ExchangeOutcome::kNoAnswer;
  return ExchangeOutcome::kUnacknowledged;
}

const char* OutcomeText(ExchangeOutcome outcome) {
  switch (outcome) {
    case ExchangeOutcome::kAcknowledged:
      return "acknowledged";
    case ExchangeOutcome::kRefused:
      return "ERROR";
    case ExchangeOutcome::kUnacknowledged:
      return "not acknowledged";
    case ExchangeOutcome::kNoAnswer:
      return "no answer";
    case ExchangeOutcome::kDeviceGone:
      return "device gone";
    case ExchangeOutcome::kNotSent:
      return "not sent";
    case ExchangeOutcome::kInterrupted:
      return "interrupted";
  }
  return "";
}

ExchangeLog::ExchangeLog(AfterSilence afterSilence) : afterSilence_(afterSilence) {
  OpenLogs().push_back(this);
}

ExchangeLog::~ExchangeLog() {
  auto& logs = OpenLogs();
  // Removes by address rather than from the end, so logs need not close in reverse order.
  logs.erase(std::remove(logs.begin(), logs.end(), this), logs.end());
}

bool ExchangeLog::AnySilence() const {
  return std::any_of(exchanges_.begin(), exchanges_.end(),
                     [](const Exchange& e) { return IsSilence(e.outcome); });
}

const Exchange* ExchangeLog::FirstUnanswered() const {
  for (const Exchange& exchange : exchanges_) {
    // The pointer leads into the vector, so a later Record or Clear can invalidate it.
    if (IsUnanswered(exchange.outcome)) return &exchange;
  }
  return nullptr;
}

const Exchange* ExchangeLog::FirstUnacknowledged() const {
  for (const Exchange& exchange : exchanges_) {
    if (exchange.outcome != ExchangeOutcome::kAcknowledged) return &exchange;
  }
  return nullptr;
}

void ExchangeLog::Record(const Exchange& exchange) {
  for (ExchangeLog* log : OpenLogs()) log->exchanges_.push_back(exchange);
}

bool ExchangeLog::Stopped() {
  const auto& logs = OpenLogs();
  return std::any_of(logs.begin(), logs.end(), [](const ExchangeLog* log) {
    // A kGoOn log never stops anything, and a kStop log counts only what it recorded itself, so
    // clearing it lets sending resume.
    return log->afterSilence_ == AfterSilence::kStop && log->FirstUnanswered() != nullptr;
  });
}

}  // namespace ta
