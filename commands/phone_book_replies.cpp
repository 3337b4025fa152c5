#include "commands/phone_book_replies.h"

#include "commands/address_pair.h"
#include "serial/listing.h"
#include "serial/text.h"

namespace ta {

std::string PhoneBookKey(int index) {
  return std::to_string(index) + "=";
}

PhoneBook PhoneBookFromListing(const std::string& listing, char separator) {
  PhoneBook book;
  for (int i = 0; i < static_cast<int>(book.addresses.size()); ++i) {
    const std::string key = PhoneBookKey(i);
    // Without its key the listing's first line (the echo) would pass for the entry.
    if (!Contains(listing, key)) continue;
    const std::string entry = Tail(ListingValue(listing, key), static_cast<int>(key.size()));
    if (Contains(entry, "BUFFER EMPTY")) continue;
    AddressPair pair = SplitAddress(entry, separator);
    book.addresses[i] = std::move(pair.address);
    book.subaddresses[i] = std::move(pair.subaddress);
  }
  return book;
}

}  // namespace ta
