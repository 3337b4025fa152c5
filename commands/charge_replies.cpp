#include "commands/charge_replies.h"

#include <cstdlib>

#include "commands/cause_texts.h"
#include "serial/text.h"

namespace ta {

namespace {

// The text strictly between the first `marker` and the first CR of `line`.
std::string AfterMarkerToLineEnd(const std::string& line, char marker) {
  const int m = Find(line, marker);
  const int e = Find(line, '\r');
  return Mid(line, m + 1, e - m - 1);
}

}  // namespace

std::string LastChargeFromReply(const std::string& reply) {
  const int k = Find(reply, "\r\nCHARGE");
  if (k < 0) return "0";
  return AfterMarkerToLineEnd(Tail(reply, k + 2), '\\');
}

std::string CauseFromReply(const std::string& reply) {
  const int k = Find(reply, "\r\nCAUSE");
  if (k < 0) return {};
  const std::string line = Tail(reply, k + 2);
  const int m = Find(line, '#');
  // Without a "#" there is no cause to show (the cut would run from the line's
  // start and keep its CR).
  if (m < 0) return {};
  const int e = Find(line, '\r');
  return Mid(line, m, e - m);
}

std::string TotalChargeFromReply(const std::string& reply) {
  // Without its line nothing in the reply is the charge (an error reply would
  // otherwise yield a piece of the echoed command).
  const int k = Find(reply, "\r\nDATA PORT");
  if (k < 0) return {};
  return AfterMarkerToLineEnd(Tail(reply, k + 2), '\\');
}

long CauseNumber(const std::string& cause) {
  std::size_t first = 0;
  while (first < cause.size() && (cause[first] == '#' || cause[first] == '0')) ++first;
  return std::strtol(cause.c_str() + first, nullptr, 0);
}

std::string DescribedCause(const std::string& cause, TextLanguage language) {
  if (cause.empty()) return cause;
  return cause + " " + std::string(CauseTextOfCause(CauseNumber(cause), language));
}

}  // namespace ta
