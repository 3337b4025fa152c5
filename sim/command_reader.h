// Reads the commands of one AT line (after "AT") a character or a number at a time.
#pragma once

#include <charconv>
#include <climits>
#include <optional>
#include <string_view>

namespace ta::sim {

class CommandReader {
 public:
  explicit CommandReader(std::string_view commands) : text_(commands) {}

  bool AtEnd() const { return at_ >= text_.size(); }
  // The next character, or '\0' at the end.
  char Next() {
    last_ = AtEnd() ? '\0' : text_[at_++];
    return last_;
  }
  char Last() const { return last_; }
  // Takes `c` when it comes next.
  bool Take(char c) {
    if (AtEnd() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  // The decimal digits that come next; nothing when there are none, INT_MAX when too many.
  std::optional<int> Number() {
    const std::size_t start = at_;
    while (!AtEnd() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
    if (at_ == start) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text_.data() + start, text_.data() + at_, value);
    return ec == std::errc() ? value : INT_MAX;
  }
  // Everything left on the line.
  std::string_view Rest() {
    const std::string_view rest = text_.substr(at_);
    at_ = text_.size();
    return rest;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  char last_ = '\0';
};

}  // namespace ta::sim
