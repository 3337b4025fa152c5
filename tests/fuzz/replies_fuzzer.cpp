// Input: a byte that picks the subaddress separator, then an adapter reply. Every reply cutting
// of the command set runs on it; each value must be a piece of the reply with
// no line end in it, and every setting must stay within what it can mean.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "commands/address_pair.h"
#include "commands/charge_replies.h"
#include "commands/incoming_replies.h"
#include "commands/last_number_replies.h"
#include "commands/line_replies.h"
#include "commands/maintenance_replies.h"
#include "commands/phone_book_replies.h"
#include "serial/listing.h"
#include "serial/text.h"

namespace {

std::string g_reply;  // the reply under test, for the checks below

// Stops the run at a broken invariant, naming it.
void Fail(const char* what, int line) {
  std::fprintf(stderr, "invariant broken at line %d: %s\n", line, what);
  std::abort();
}
#define Require(holds) ((holds) ? void() : Fail(#holds, __LINE__))

// A value cut out of the reply: one piece of it, within one line.
void RequirePiece(const std::string& value) {
  Require(value.find('\r') == std::string::npos);
  Require(g_reply.find(value) != std::string::npos);
}

// An address split at the first separator: the address holds none.
void RequireSplit(const ta::AddressPair& pair, char separator) {
  RequirePiece(pair.address);
  RequirePiece(pair.subaddress);
  Require(ta::Find(pair.address, separator) < 0);
}

bool Within(std::int32_t value, std::int32_t low, std::int32_t high) {
  return value >= low && value <= high;
}

// The rules between adapter values and step indexes: a value taken to its
// index and back moves by less than one step, whatever its size.
void RequireStepRules(std::int32_t value) {
  Require(std::llabs(ta::DetectTimeSeconds(ta::DetectTimeIndex(value)) - value) < 10);
  Require(std::llabs(ta::AddThresholdPercent(ta::AddThresholdIndex(value)) - value) < 10);
  Require(std::llabs(ta::DelThresholdPercent(ta::DelThresholdIndex(value)) - value) < 10);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // A separator is what the handshake can learn: one printable ASCII character.
  const std::uint8_t pick = data[0];
  const char separator = static_cast<char>(pick >= 0x20 && pick < 0x7F ? pick : 0x20 + pick % 0x5F);
  g_reply.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string& reply = g_reply;
  const bool bufferEmpty = ta::Contains(reply, "BUFFER EMPTY");

  // Charges and the cause.
  const std::string lastCharge = ta::LastChargeFromReply(reply);
  if (ta::Contains(reply, "\r\nCHARGE")) {
    RequirePiece(lastCharge);
  } else {
    Require(lastCharge == "0");
  }
  const std::string cause = ta::CauseFromReply(reply);
  RequirePiece(cause);
  if (!ta::Contains(reply, "\r\nCAUSE")) Require(cause.empty());
  const std::string total = ta::TotalChargeFromReply(reply);
  RequirePiece(total);
  if (!ta::Contains(reply, "\r\nDATA PORT")) Require(total.empty());

  // Numbers of the last calls.
  const ta::LastIncomingNumbers incoming = ta::LastIncomingFromReply(reply, separator);
  RequireSplit(incoming.called, separator);
  RequireSplit(incoming.calling, separator);
  for (const ta::AddressPair* party : {&incoming.called, &incoming.calling}) {
    Require(!ta::Contains(party->address, "BUFFER EMPTY"));
    Require(!ta::Contains(party->subaddress, "BUFFER EMPTY"));
  }
  const ta::AddressPair outgoing = ta::LastOutgoingFromReply(reply, separator);
  RequireSplit(outgoing, separator);
  if (bufferEmpty) Require(outgoing == ta::AddressPair{});

  // Firmware version.
  RequirePiece(ta::FirmwareVersionFromReply(reply));

  // Own address and incoming calls.
  const ta::AddressPair own = ta::OwnAddressFromReply(reply, separator);
  RequireSplit(own, separator);
  if (bufferEmpty) Require(own == ta::AddressPair{});
  const ta::IncomingSettings settings = ta::IncomingSettingsFromListing(reply);
  Require(Within(settings.subaddressCheckOff, 0, 1));
  Require(Within(settings.globalCheckOff, 0, 1));
  Require(!settings.discrimination || Within(*settings.discrimination, 0, 3));
  Require(Within(settings.callerIdNotify, 0, 2));
  Require(Within(ta::CallbackModeFromListing(reply), 0, 1));

  // Line timers, multilink and ER.
  const ta::BodSettings bod = ta::BodSettingsFromListing(reply);
  Require(Within(bod.bodOn, 0, 1));
  Require(Within(ta::ErModeFromListing(reply), 0, 2));
  const ta::LineTimers timers = ta::LineTimersFromListing(reply);
  for (const std::int32_t value : {timers.noTrafficMinutes, timers.dataTransferHours}) {
    RequireStepRules(value);
  }
  RequireStepRules(ta::ListingNumber(reply, "SEC"));
  RequireStepRules(ta::ListingNumber(reply, "%"));

  // Phone book.
  const ta::PhoneBook book = ta::PhoneBookFromListing(reply, separator);
  for (std::size_t i = 0; i < book.addresses.size(); ++i) {
    RequireSplit({book.addresses[i], book.subaddresses[i]}, separator);
    Require(!ta::Contains(book.addresses[i], "BUFFER EMPTY"));
    Require(!ta::Contains(book.subaddresses[i], "BUFFER EMPTY"));
    if (!ta::Contains(reply, ta::PhoneBookKey(static_cast<int>(i)))) {
      Require(book.addresses[i].empty() && book.subaddresses[i].empty());
    }
  }
  return 0;
}
