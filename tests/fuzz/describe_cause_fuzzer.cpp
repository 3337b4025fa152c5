// Input: a raw cause as an adapter reply could hold it. DescribeCause must keep
// it as it was, add one space and either nothing or one of the cause texts, and
// read "#16", "#016" and "16" alike.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "commands/cause_texts.h"
#include "commands/commands.h"

namespace {

// Stops the run at a broken invariant, naming it.
void Fail(const char* what, int line) {
  std::fprintf(stderr, "invariant broken at line %d: %s\n", line, what);
  std::abort();
}
#define Require(holds) ((holds) ? void() : Fail(#holds, __LINE__))

bool IsCauseText(std::string_view text) {
  for (long number = ta::kCauseTextBase; number < ta::kCauseTextBase + 128; ++number) {
    if (ta::CauseText(number) == text) return true;
  }
  return false;
}

// What DescribeCause added behind "<cause> ".
std::string AddedText(const std::string& cause) {
  std::string described = cause;
  ta::DescribeCause(described);
  Require(described.size() > cause.size());
  Require(described.compare(0, cause.size(), cause) == 0);
  Require(described[cause.size()] == ' ');
  return described.substr(cause.size() + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string cause(reinterpret_cast<const char*>(data), size);
  if (cause.empty()) {
    std::string described = cause;
    ta::DescribeCause(described);
    Require(described.empty());
    return 0;
  }
  const std::string added = AddedText(cause);
  Require(added.empty() || IsCauseText(added));
  // The "#" and leading zeros never change the number looked up.
  Require(AddedText("#" + cause) == added);
  Require(AddedText("0" + cause) == added);
  return 0;
}
