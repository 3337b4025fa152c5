/*
 * Plays the adapter's side of the serial line. Feed hands each byte either to the command line
 * being gathered or, while a download is open, to its receiver, and returns the replies after
 * Disguise has applied the line faults. A finished line goes through Execute to RunCommands, which
 * picks a runner by each command's first character; the runners change model_ or add listings to
 * the reply. model_ holds the settings in force and stored_ the saved ones, which "AT$S" writes
 * and "ATZ0" reads back. Time is checked only when Feed or CheckDownloadIdle is called, as no
 * timer runs here.
 */
#include "sim/at_interpreter.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "sim/command_reader.h"
#include "sim/listings.h"
#include "sim/set_commands.h"
#include "sim/settings_table.h"

namespace ta::sim {

namespace {

// Counts the CR: 255 characters and a CR pass, 256 and a CR give ERROR. TakeCommandByte buffers
// slightly more than the limit, up to 257 characters, so that Execute can tell an overlong line
// from a full one.
constexpr std::size_t kLineLimit = 256;
constexpr std::int64_t kFrameIdleLimitMs = 10'000;
constexpr char kOtherIdentification[] = "GENERIC ISDN TA";

std::int64_t SteadyNowMs() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

}  // namespace

// stored_ copies model_, not the moved-from parameter, which relies on model_ being declared
// first. Until something is stored, "ATZ0" thus returns to the starting settings.
AtInterpreter::AtInterpreter(AdapterModel model, Faults faults)
    : model_(std::move(model)), stored_(model_), faults_(faults), clock_(SteadyNowMs) {}

// The idle check comes before the time stamp; the other way round, a late byte would revive a
// frame that had already run out. download_ is looked at anew for each byte, because a frame can
// begin or end inside one chunk: bytes right after the CR of "AT>D" already belong to the frame.
std::string AtInterpreter::Feed(std::string_view bytes) {
  CheckDownloadIdle();
  if (download_ && !bytes.empty()) frameHeardMs_ = clock_();
  std::string out;
  for (const char byte : bytes) {
    out += download_ ? TakeDownloadByte(static_cast<unsigned char>(byte)) : TakeCommandByte(byte);
  }
  return Disguise(std::move(out));
}

// Works on the finished output, echo included, so commands still take effect under these faults.
// Silence outranks zero bytes, and those outrank garbage.
std::string AtInterpreter::Disguise(std::string out) {
  if (faults_.silent) return {};
  for (char& c : out) {
    if (faults_.zeroBytes) {
      c = '\0';
    } else if (faults_.garbage) {
      // Unsigned arithmetic wraps at 32 bits. The shift leaves 0 to 127, and the set top bit makes
      // that 0x80 to 0xFF: 5 becomes 0x85.
      noise_ = noise_ * 1664525u + 1013904223u;
      c = static_cast<char>(0x80 | (noise_ >> 25));  // never ASCII, so never a result word
    }
  }
  return out;
}

std::string AtInterpreter::TakeCommandByte(char byte) {
  std::string out;
  // Echoed before the line runs, so the CR of "ATE0" itself still comes back.
  if (model_.echo) out += byte;
  if (byte == '\r') {
    std::string line = line_ + '\r';
    line_.clear();
    ++linesReceived_;
    if (lineObserver_) lineObserver_(line);
    out += Execute(line);
  } else if (byte == '\b') {
    // Backspace takes back one character, and on an empty line does nothing.
    if (!line_.empty()) line_.pop_back();
  } else if (!(byte == '\n' && line_.empty()) && line_.size() <= kLineLimit) {
    line_ += byte;
  }
  return out;
}

// Lines are counted over the interpreter's whole life, frame bytes only while the frame is open:
// once the verdict is given, the download limit no longer applies.
bool AtInterpreter::HangupDue() const {
  const auto reached = [](const std::optional<int>& limit, std::size_t count) {
    return limit && count >= static_cast<std::size_t>(*limit);
  };
  return reached(faults_.hangupAfterLines, linesReceived_) ||
         (download_ && reached(faults_.hangupInDownload, downloadBytes_));
}

std::string AtInterpreter::TakeDownloadByte(unsigned char byte) {
  ++downloadBytes_;
  const auto verdict = download_->Take(byte);
  // No verdict yet: the frame goes on and nothing is answered.
  if (!verdict) return {};
  // The image is saved before reset() destroys the receiver. A rejected one is kept and handed on
  // as well.
  lastImage_ = download_->Image();
  download_.reset();
  if (imageKeeper_) imageKeeper_(lastImage_);
  if (*verdict == DownloadReceiver::Verdict::kRejected || faults_.badVerdict) {
    return "\r\nERROR\r\n";
  }
  // The firmware lives in flash: its version survives without "AT$S".
  const std::string version = ImageVersion(lastImage_);
  if (!version.empty()) {
    model_.firmwareVersion = version;
    // Just the version goes into stored_, so settings changed but not yet saved stay unsaved.
    stored_.firmwareVersion = version;
    if (stateKeeper_) stateKeeper_(stored_);
  }
  return "\r\nOK\r\n";
}

std::string AtInterpreter::Execute(const std::string& line) {
  // Like a modem, ignore whatever does not begin with "AT".
  std::string_view text(line);
  text.remove_suffix(1);
  // "At" and "aT" do not count: such lines get no answer at all, not ERROR.
  if (text.size() < 2 || !(text.starts_with("AT") || text.starts_with("at"))) return {};
  if (line.size() > kLineLimit || faults_.error) return ResultText(Result::kError);
  std::string info;
  const Result result = RunCommands(text.substr(2), info);
  // Listings gathered so far are dropped, but the commands before the failing one keep their
  // effect: "ATZ1X" restores the factory settings and answers ERROR.
  if (result == Result::kError) return ResultText(Result::kError);
  return info + ResultText(result);
}

std::string AtInterpreter::ResultText(Result result) const {
  // Comes before the quiet test, so a program learns even under Q1 that the frame may start.
  if (result == Result::kConnect) return "\r\nCONNECT\r\n";
  if (result == Result::kNone || model_.quiet) return {};
  if (!model_.verbose) return result == Result::kOk ? "0\r" : "4\r";
  return result == Result::kOk ? "\r\nOK\r\n" : "\r\nERROR\r\n";
}

AtInterpreter::Result AtInterpreter::RunCommands(std::string_view commands, std::string& text) {
  // Each command begins with a character of its own.
  static constexpr std::pair<char, Runner> kRunners[] = {
      {'E', &AtInterpreter::RunMode},       {'Q', &AtInterpreter::RunMode},
      {'V', &AtInterpreter::RunMode},       {'I', &AtInterpreter::RunIdentify},
      {'Z', &AtInterpreter::RunReset},      {'&', &AtInterpreter::RunAmpersand},
      {'\\', &AtInterpreter::RunBackslash}, {'$', &AtInterpreter::RunDollar},
      {'#', &AtInterpreter::RunHash},       {'/', &AtInterpreter::RunSlash},
      {'>', &AtInterpreter::RunDownload},
  };
  CommandReader reader(commands);
  while (!reader.AtEnd()) {
    const char command = reader.Next();
    if (command == ' ') continue;
    const auto runner = std::find_if(std::begin(kRunners), std::end(kRunners),
                                     [&](const auto& entry) { return entry.first == command; });
    if (runner == std::end(kRunners)) return Result::kError;
    const Result result = (this->*runner->second)(reader, text);
    // kConnect leaves the loop as well as kError, and Execute turns either into the reply.
    if (result != Result::kOk) return result;
  }
  return Result::kOk;
}

// The letter was already taken by RunCommands, hence Last(). A missing number counts as 0, so
// "ATE" equals "ATE0".
AtInterpreter::Result AtInterpreter::RunMode(CommandReader& reader, std::string&) {
  return RunSetting(std::string(1, reader.Last()), reader.Number().value_or(0));
}

AtInterpreter::Result AtInterpreter::RunSlash(CommandReader& reader, std::string& text) {
  if (reader.Next() != 'S') return Result::kError;
  text += SeparatorListing(model_);
  return Result::kOk;
}

AtInterpreter::Result AtInterpreter::RunSetting(std::string_view command,
                                                std::optional<std::int64_t> value) {
  const Setting* setting = SettingSetBy(command);
  // The order matters: an unknown command or a missing value ends the chain before either is
  // dereferenced.
  return setting && value && ApplySetting(*setting, model_, *value) ? Result::kOk : Result::kError;
}

AtInterpreter::Result AtInterpreter::RunIdentify(CommandReader& reader, std::string& text) {
  switch (reader.Number().value_or(0)) {
    case 0:
      text += "\r\nKORVIA X-7\r\n";
      return Result::kOk;
    case 3:
      text += "\r\n";
      text += model_.firmwareVersion;
      text += "\r\n";
      return Result::kOk;
    case 4:
      text += "\r\n";
      text += faults_.noIdent ? kOtherIdentification : kIdentification;
      text += "\r\n";
      return Result::kOk;
    default:
      return Result::kError;
  }
}

AtInterpreter::Result AtInterpreter::RunReset(CommandReader& reader, std::string&) {
  switch (reader.Number().value_or(0)) {
    case 0: {
      // The stored settings again; the call records and the line are not settings.
      AdapterModel reloaded = stored_;
      // Carried over from model_ before it is replaced. The firmware version needs no such step,
      // since an accepted download writes it to stored_ too.
      reloaded.calls = model_.calls;
      reloaded.speed = model_.speed;
      model_ = reloaded;
      return Result::kOk;
    }
    case 1:
      model_.RestoreFactorySettings();
      return Result::kOk;
    default:
      return Result::kError;
  }
}

AtInterpreter::Result AtInterpreter::RunAmpersand(CommandReader& reader, std::string& text) {
  switch (reader.Next()) {
    case 'D':
      return RunSetting("&D", reader.Number().value_or(0));
    case 'H':
      text += PhoneBookListing(model_);
      return Result::kOk;
    case 'Z': {
      // "&Z<digit>=<address>", the address running to the end of the line.
      const std::string_view entry = reader.Rest();
      if (entry.size() < 2 || !std::isdigit(static_cast<unsigned char>(entry[0])) ||
          entry[1] != '=') {
        return Result::kError;
      }
      const auto address = ParseAddress(entry.substr(2), model_.separator);
      if (!address) return Result::kError;
      // One digit gives 0 to 9, which matches the ten entries of the phone book. A refused address
      // has returned above, leaving the entry as it was.
      model_.phoneBook[static_cast<std::size_t>(entry[0] - '0')] = *address;
      return Result::kOk;
    }
    default:
      return Result::kError;
  }
}

AtInterpreter::Result AtInterpreter::RunBackslash(CommandReader& reader, std::string& text) {
  const char what = reader.Next();
  // Kept optional, since absence has its own meaning: "\C" lists the charge and "\C1" clears it,
  // while "\L" without a number is an error.
  const std::optional<int> n = reader.Number();
  if (what == 'C' && !n) {
    text += TotalChargeListing(model_);
  } else if (what == 'C' && n == 1) {
    model_.calls.totalCharge.assign(1, '0');  // cleared
  } else if (what == 'L' && n == 0) {
    text += LastDialListing(model_);
  } else if (what == 'L' && n == 1) {
    text += LastReceiveListing(model_);
  } else if (what == 'S' && n == 0) {
    text += SettingsListing(model_, ListingId::kSystem);
  } else {
    return Result::kError;
  }
  return Result::kOk;
}

AtInterpreter::Result AtInterpreter::RunDollar(CommandReader& reader, std::string& text) {
  const char what = reader.Next();
  if (what == 'S') {
    stored_ = model_;
    // stored_ is already replaced here, so after a failed keeper "ATZ0" still reloads the new
    // settings in this process.
    const bool saved = !stateKeeper_ || stateKeeper_(stored_);
    return saved ? Result::kOk : Result::kError;
  }
  if (what != 'N' && what != 'n' && what != 'M') return Result::kError;
  const std::optional<int> item = reader.Number();
  if (reader.Take('=')) {
    // "$N<item>=<value>": only the lower-case "$n" sets item 10, the callback.
    if (!item) return Result::kError;
    // Rebuilds the settings table's key: "$N9=30" looks up "$N9=" with the value 30. The letter
    // keeps its case, which tells "$n" from "$N".
    std::string command(1, '$');
    command += what;
    command += std::to_string(*item);
    command += '=';
    return RunSetting(command, ParseDecimal(reader.Rest()));
  }
  // "$N" and "$N0" both list, "$M" lists only without a number, and "$n" without "=" is an error.
  if (what == 'N' && (!item || item == 0)) {
    text += SettingsListing(model_, ListingId::kDataPort);
  } else if (what == 'M' && !item) {
    text += SettingsListing(model_, ListingId::kMultilink);
  } else {
    return Result::kError;
  }
  return Result::kOk;
}

AtInterpreter::Result AtInterpreter::RunHash(CommandReader& reader, std::string& text) {
  switch (reader.Next()) {
    case 'C':
      text += LastCallListing(model_);
      return Result::kOk;
    case 'H':
      text += OwnAddressListing(model_);
      return Result::kOk;
    // The address follows the Z directly, without "=", and runs to the end of the line.
    case 'Z': {
      const auto address = ParseAddress(reader.Rest(), model_.separator);
      if (!address) return Result::kError;
      model_.ownAddress = *address;
      return Result::kOk;
    }
    default:
      return Result::kError;
  }
}

AtInterpreter::Result AtInterpreter::RunDownload(CommandReader& reader, std::string&) {
  if (reader.Next() != 'D' || faults_.noConnect) return Result::kError;
  reader.Rest();  // the download frame follows; nothing more of this line counts
  download_.emplace();
  downloadBytes_ = 0;
  // The idle time runs from the CONNECT, so a frame that never starts is abandoned too.
  frameHeardMs_ = clock_();
  return Result::kConnect;
}

// The receiver goes first, so an observer asking InDownload() gets false; the byte count is
// cleared last because the notice quotes it. Without an open frame nothing happens.
void AtInterpreter::AbandonDownload(const std::string& why) {
  if (!download_) return;
  download_.reset();
  if (noticeObserver_) {
    noticeObserver_("download abandoned after " + std::to_string(downloadBytes_) +
                    " bytes of the frame: " + why);
  }
  downloadBytes_ = 0;
}

void AtInterpreter::PortClosed() {
  line_.clear();
  AbandonDownload("the port was closed");
}

void AtInterpreter::CheckDownloadIdle() {
  // With the last byte at 5,000 ms, a check at 14,999 keeps the frame and one at 15,000 abandons
  // it.
  if (download_ && clock_() - frameHeardMs_ >= kFrameIdleLimitMs) {
    AbandonDownload("no byte came for ten seconds");
  }
}

}  // namespace ta::sim
