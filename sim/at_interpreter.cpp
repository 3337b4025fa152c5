#include "sim/at_interpreter.h"

#include <cctype>
#include <fstream>

#include "sim/listings.h"
#include "sim/set_commands.h"
#include "sim/state_file.h"

namespace ta::sim {

namespace {

constexpr std::size_t kLineLimit = 256;
constexpr char kOtherIdentification[] = "GENERIC ISDN TA";

// Reads the digits at `at` (advancing it); nothing when there are none.
std::optional<int> TakeNumber(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
  if (at == start || at - start > 4) return at == start ? std::nullopt : std::optional<int>(-1);
  return std::stoi(std::string(text.substr(start, at - start)));
}

bool SaveImage(const std::string& path, const std::string& image) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(image.data(), static_cast<std::streamsize>(image.size()));
  return static_cast<bool>(out.flush());
}

}  // namespace

AtInterpreter::AtInterpreter(AdapterModel model, Faults faults)
    : model_(std::move(model)), stored_(model_), faults_(faults) {}

std::string AtInterpreter::Feed(std::string_view bytes) {
  std::string out;
  for (const char byte : bytes) {
    out += download_ ? TakeDownloadByte(static_cast<unsigned char>(byte)) : TakeCommandByte(byte);
  }
  return Disguise(std::move(out));
}

std::string AtInterpreter::Disguise(std::string out) {
  if (faults_.silent) return {};
  for (char& c : out) {
    if (faults_.zeroBytes) {
      c = '\0';
    } else if (faults_.garbage) {
      noise_ = noise_ * 1664525u + 1013904223u;
      c = static_cast<char>(0x80 | (noise_ >> 25));  // never ASCII, so never a result word
    }
  }
  return out;
}

std::string AtInterpreter::TakeCommandByte(char byte) {
  std::string out;
  if (model_.echo) out += byte;
  if (byte == '\r') {
    std::string line = line_ + '\r';
    line_.clear();
    ++linesReceived_;
    if (lineObserver_) lineObserver_(line);
    out += Execute(line);
  } else if (byte == '\b') {
    if (!line_.empty()) line_.pop_back();
  } else if (!(byte == '\n' && line_.empty()) && line_.size() <= kLineLimit) {
    line_ += byte;
  }
  return out;
}

std::string AtInterpreter::TakeDownloadByte(unsigned char byte) {
  const auto verdict = download_->Take(byte);
  if (!verdict) return {};
  lastImage_ = download_->Image();
  download_.reset();
  if (!imageFile_.empty()) SaveImage(imageFile_, lastImage_);
  if (*verdict == DownloadReceiver::Verdict::kRejected || faults_.badVerdict) {
    return "\r\nERROR\r\n";
  }
  // The firmware lives in flash: its version survives without "AT$S".
  const std::string version = ImageVersion(lastImage_);
  if (!version.empty()) {
    model_.firmwareVersion = version;
    stored_.firmwareVersion = version;
    if (!stateFile_.empty()) SaveState(stateFile_, stored_);
  }
  return "\r\nOK\r\n";
}

std::string AtInterpreter::Execute(const std::string& line) {
  // Like a modem, ignore whatever does not begin with "AT".
  std::string_view text(line);
  text.remove_suffix(1);
  if (text.size() < 2 || !(text.starts_with("AT") || text.starts_with("at"))) return {};
  if (line.size() > kLineLimit || faults_.error) return ResultText(Result::kError);
  std::string info;
  const Result result = RunCommands(text.substr(2), info);
  if (result == Result::kError) return ResultText(Result::kError);
  return info + ResultText(result);
}

std::string AtInterpreter::ResultText(Result result) const {
  if (result == Result::kConnect) return "\r\nCONNECT\r\n";
  if (result == Result::kNone || model_.quiet) return {};
  if (!model_.verbose) return result == Result::kOk ? "0\r" : "4\r";
  return result == Result::kOk ? "\r\nOK\r\n" : "\r\nERROR\r\n";
}

AtInterpreter::Result AtInterpreter::RunCommands(std::string_view s, std::string& text) {
  std::size_t at = 0;
  auto next = [&]() -> char { return at < s.size() ? s[at++] : '\0'; };
  auto rest = [&]() {
    const std::string_view r = s.substr(at);
    at = s.size();
    return r;
  };
  while (at < s.size()) {
    const char command = next();
    switch (command) {
      case ' ':
        break;
      case 'E':
      case 'Q':
      case 'V': {
        const int n = TakeNumber(s, at).value_or(0);
        if (n != 0 && n != 1) return Result::kError;
        (command == 'E' ? model_.echo : command == 'Q' ? model_.quiet : model_.verbose) = n == 1;
        break;
      }
      case 'I': {
        const int n = TakeNumber(s, at).value_or(0);
        if (n == 0) {
          text += "\r\nKORVIA X-7\r\n";
        } else if (n == 3) {
          text += "\r\n" + model_.firmwareVersion + "\r\n";
        } else if (n == 4) {
          text += "\r\n" + std::string(faults_.noIdent ? kOtherIdentification : kIdentification) +
                  "\r\n";
        } else {
          return Result::kError;
        }
        break;
      }
      case 'Z': {
        const int n = TakeNumber(s, at).value_or(0);
        if (n == 0) {
          model_ = stored_;
        } else if (n == 1) {
          model_.RestoreFactorySettings();
        } else {
          return Result::kError;
        }
        break;
      }
      case '&': {
        const char what = next();
        if (what == 'D') {
          const int mode = TakeNumber(s, at).value_or(0);
          if (mode < 0 || mode > 2) return Result::kError;
          model_.erMode = mode;
        } else if (what == 'H') {
          text += PhoneBookListing(model_);
        } else if (what == 'Z') {
          const std::string_view entry = rest();
          if (entry.size() < 2 || !std::isdigit(static_cast<unsigned char>(entry[0])) ||
              entry[1] != '=') {
            return Result::kError;
          }
          const auto address = ParseAddress(entry.substr(2), model_.separator);
          if (!address) return Result::kError;
          model_.phoneBook[static_cast<std::size_t>(entry[0] - '0')] = *address;
        } else {
          return Result::kError;
        }
        break;
      }
      case '\\': {
        const char what = next();
        const std::optional<int> n = TakeNumber(s, at);
        if (what == 'C' && !n) {
          text += TotalChargeListing(model_);
        } else if (what == 'C' && n == 1) {
          model_.calls.totalCharge = "0";
        } else if (what == 'L' && n == 0) {
          text += LastDialListing(model_);
        } else if (what == 'L' && n == 1) {
          text += LastReceiveListing(model_);
        } else if (what == 'S' && n == 0) {
          text += SystemListing(model_);
        } else {
          return Result::kError;
        }
        break;
      }
      case '$': {
        const char what = next();
        if (what == 'S') {
          stored_ = model_;
          if (!stateFile_.empty() && !SaveState(stateFile_, stored_)) return Result::kError;
          break;
        }
        if (what != 'N' && what != 'n' && what != 'M') return Result::kError;
        const std::optional<int> item = TakeNumber(s, at);
        if (at < s.size() && s[at] == '=') {
          ++at;
          if (!item || !SetNumberedItem(model_, what, *item, rest())) return Result::kError;
        } else if (what == 'N' && (!item || item == 0)) {
          text += DataPortListing(model_);
        } else if (what == 'M' && !item) {
          text += MultilinkListing(model_);
        } else {
          return Result::kError;
        }
        break;
      }
      case '#': {
        const char what = next();
        if (what == 'C') {
          text += LastCallListing(model_);
        } else if (what == 'H') {
          text += OwnAddressListing(model_);
        } else if (what == 'Z') {
          const auto address = ParseAddress(rest(), model_.separator);
          if (!address) return Result::kError;
          model_.ownAddress = *address;
        } else {
          return Result::kError;
        }
        break;
      }
      case '/':
        if (next() != 'S') return Result::kError;
        text += SeparatorListing(model_);
        break;
      case '>':
        if (next() != 'D') return Result::kError;
        if (faults_.noConnect) return Result::kError;
        download_.emplace();
        return Result::kConnect;
      default:
        return Result::kError;
    }
  }
  return Result::kOk;
}

}  // namespace ta::sim
