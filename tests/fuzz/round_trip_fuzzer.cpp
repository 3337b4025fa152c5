// Input: the settings and records of an adapter, drawn from the bytes. The
// simulated adapter answers each query of the command set, and the command
// set's reply cutting must give back exactly what the adapter holds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "commands/charge_replies.h"
#include "commands/incoming_replies.h"
#include "commands/last_number_replies.h"
#include "commands/line_replies.h"
#include "commands/maintenance_replies.h"
#include "commands/phone_book_replies.h"
#include "serial/handshake.h"
#include "sim/at_interpreter.h"

namespace {

// Stops the run at a broken invariant, naming it.
void Fail(const char* what, int line) {
  std::fprintf(stderr, "invariant broken at line %d: %s\n", line, what);
  std::abort();
}
// An expression rather than a statement block, so it can stand after an if or for without braces.
// A condition with a comma inside braces needs parentheses of its own, or the preprocessor splits
// it into two arguments.
#define Require(holds) ((holds) ? void() : Fail(#holds, __LINE__))

// Draws values from the input; zeros once it runs out.
class Draw {
 public:
  // Keeps the pointer and copies nothing, so the input must outlive the Draw.
  Draw(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // Both ends can be drawn, and high must not be below low. One byte feeds it, so a range of more
  // than 256 values would not be reached in full: Between(0, 255) takes the byte as it is.
  int Between(int low, int high) { return low + Byte() % (high - low + 1); }
  bool Flag() { return Byte() & 1; }
  // Draws the length first, then one byte per digit. With most = 8, a first byte of 20 gives 20 %
  // 9 = 2 digits. An exhausted input gives length 0, so empty records are tested too.
  std::string Digits(std::size_t most) {
    std::string text(Byte() % (most + 1), '0');
    for (char& c : text) c = static_cast<char>('0' + Byte() % 10);
    return text;
  }
  std::string Printable(std::size_t most) {
    std::string text(Byte() % (most + 1), ' ');
    // Gives 0x21 to 0x7E, so no blank, line end or other control character can get into the value
    // and change where a reply is cut.
    for (char& c : text) c = static_cast<char>(0x21 + Byte() % 0x5E);
    return text;
  }
  // A braced list is evaluated from left to right, so the number takes its bytes before the
  // subaddress.
  ta::sim::Address Address() { return {Digits(32), Digits(19)}; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// The order of the draws decides which input byte feeds which setting. A draw added or moved in
// the middle gives the bytes behind it another meaning, and saved inputs then build other
// adapters. What is not drawn keeps its factory default.
ta::sim::AdapterModel ModelFrom(Draw& draw) {
  static constexpr char kSeparators[] = {'/', '*', '#', '-', '.'};
  ta::sim::AdapterModel m = ta::sim::AdapterModel::FactoryDefaults();
  // No separator is a digit and addresses hold digits alone, so the first separator in a shown
  // address is the one between its two parts. The array has no closing zero, so sizeof gives
  // exactly 5.
  m.separator = kSeparators[draw.Byte() % sizeof kSeparators];
  m.firmwareVersion = draw.Printable(16);
  m.calls.lastCharge = draw.Digits(8);
  m.calls.totalCharge = draw.Digits(10);
  m.calls.lastCause = draw.Between(0, 255);
  m.calls.lastCalled = draw.Address();
  m.calls.lastCalling = draw.Address();
  m.calls.lastDialled = draw.Address();
  m.ownAddress = draw.Address();
  for (ta::sim::Address& entry : m.phoneBook) entry = draw.Address();
  m.dataPort.discrimination = draw.Between(0, 3);
  m.dataPort.globalCheck = draw.Flag();
  m.dataPort.subaddressCheck = draw.Flag();
  m.dataPort.noTrafficMinutes = draw.Between(0, 10);
  m.dataPort.callback = draw.Flag();
  m.dataPort.callerIdNotify = draw.Between(0, 2);
  m.dataPort.dataTransferHours = draw.Between(0, 10);
  m.multilinkSettings.throughputBod = draw.Flag();
  // Whole tens from 10 to 60, because the check below wants the same seconds back from the step
  // index. The thresholds are drawn at any percent and are therefore compared as indexes.
  m.multilinkSettings.linkAddDetectSeconds = 10 * draw.Between(1, 6);
  m.multilinkSettings.linkDelDetectSeconds = 10 * draw.Between(1, 6);
  m.multilinkSettings.linkAddThreshold = draw.Between(60, 90);
  m.multilinkSettings.linkDelThreshold = draw.Between(10, 40);
  m.erMode = draw.Between(0, 2);
  return m;
}

// What the command set reads: an empty record is shown as empty.
ta::AddressPair Expected(const ta::sim::Address& address) {
  return {address.number, address.subaddress};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Draw draw(data, size);
  const ta::sim::AdapterModel m = ModelFrom(draw);
  ta::sim::AtInterpreter adapter(m);
  auto ask = [&](const char* line) { return adapter.Feed(line); };
  const char sep = m.separator;

  Require(ta::SeparatorFromListing(ask("AT/S\r")) == sep);
  const std::string lastCall = ask("AT#C\r");
  Require(ta::LastChargeFromReply(lastCall) == m.calls.lastCharge);
  std::string cause = std::to_string(m.calls.lastCause);
  // The cause is expected with its "#" and without leading zeros: 16 must come back as "#16".
  cause.insert(cause.begin(), '#');
  Require(ta::CauseFromReply(lastCall) == cause);
  Require(ta::TotalChargeFromReply(ask("AT\\C\r")) == m.calls.totalCharge);

  const ta::LastIncomingNumbers incoming = ta::LastIncomingFromReply(ask("AT\\L1\r"), sep);
  Require(incoming.called == Expected(m.calls.lastCalled));
  Require(incoming.calling == Expected(m.calls.lastCalling));
  Require(ta::LastOutgoingFromReply(ask("AT\\L0\r"), sep) == Expected(m.calls.lastDialled));

  Require(ta::FirmwareVersionFromReply(ask("ATI3\r")) == m.firmwareVersion);
  Require(ta::OwnAddressFromReply(ask("AT#H\r"), sep) == Expected(m.ownAddress));

  // Kept because two cuttings read this one reply: the incoming settings here and the line timers
  // further down.
  const std::string dataPort = ask("AT$N\r");
  const ta::IncomingSettings incomingSettings = ta::IncomingSettingsFromListing(dataPort);
  // The two sides have opposite senses: the model says that a check is on, the command set that it
  // is off. A check that is on must therefore read 0.
  Require(incomingSettings.subaddressCheckOff == (m.dataPort.subaddressCheck ? 0 : 1));
  Require(incomingSettings.globalCheckOff == (m.dataPort.globalCheck ? 0 : 1));
  Require(incomingSettings.discrimination == m.dataPort.discrimination);
  Require(incomingSettings.callerIdNotify == m.dataPort.callerIdNotify);
  Require(ta::CallbackModeFromListing(ask("AT$N0\r")) == (m.dataPort.callback ? 1 : 0));
  const ta::LineTimers timers = ta::LineTimersFromListing(dataPort);
  Require(timers.noTrafficMinutes == m.dataPort.noTrafficMinutes);
  Require(timers.dataTransferHours == m.dataPort.dataTransferHours);

  const ta::BodSettings bod = ta::BodSettingsFromListing(ask("AT$M\r"));
  const ta::sim::MultilinkSettings& ml = m.multilinkSettings;
  Require(bod.bodOn == (ml.throughputBod ? 1 : 0));
  Require(ta::DetectTimeSeconds(bod.linkAddTimeIndex) == ml.linkAddDetectSeconds);
  Require(ta::DetectTimeSeconds(bod.linkDelTimeIndex) == ml.linkDelDetectSeconds);
  Require(bod.linkAddThresholdIndex == ta::AddThresholdIndex(ml.linkAddThreshold));
  Require(bod.linkDelThresholdIndex == ta::DelThresholdIndex(ml.linkDelThreshold));
  Require(ta::ErModeFromListing(ask("AT\\S0\r")) == m.erMode);

  const ta::PhoneBook book = ta::PhoneBookFromListing(ask("AT&H\r"), sep);
  for (std::size_t i = 0; i < m.phoneBook.size(); ++i) {
    Require((ta::AddressPair{book.addresses[i], book.subaddresses[i]}) == Expected(m.phoneBook[i]));
  }
  return 0;
}
