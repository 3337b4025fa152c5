// Reading and writing the adapter's ten-entry phone book.
#include <string>
#include <vector>

#include "commands/commands.h"
#include "commands/exchange.h"
#include "commands/phone_book_replies.h"
#include "serial/handshake.h"

namespace ta {

// One listing command covers the whole book. Both arguments are overwritten in full, so a listing
// that holds none of the keys leaves the caller with empty entries.
void QueryPhoneBook(PhoneBookTexts& addresses, PhoneBookTexts& subaddresses) {
  const std::string listing = SendCommandLine({"AT&H\r"});
  PhoneBook book = PhoneBookFromListing(listing, g_subaddressSeparator);
  addresses = std::move(book.addresses);
  subaddresses = std::move(book.subaddresses);
}

void SetPhoneBook(const PhoneBookTexts& addresses, const PhoneBookTexts& subaddresses) {
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    // One command line goes out per entry, empty ones included, so stale entries are overwritten.
    // With '/' as separator, entry 0 can go as "AT&Z0=0120444555/3" and an empty entry 1 as
    // "AT&Z1=".
    std::vector<std::string> pieces{"AT&Z", PhoneBookKey(static_cast<int>(i))};
    // A subaddress without an address is an empty entry.
    if (!addresses[i].empty()) {
      pieces.push_back(addresses[i]);
      if (!subaddresses[i].empty()) {
        pieces.emplace_back(1, g_subaddressSeparator);
        pieces.push_back(subaddresses[i]);
      }
    }
    pieces.emplace_back("\r");
    SendCommandLine(pieces);
  }
}

}  // namespace ta
