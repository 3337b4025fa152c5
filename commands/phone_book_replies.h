// Cutting the phone book out of an "AT&H" listing.
//
//   AT&H\r
//   STORE DIAL INFORMATION
//
//   0=0120444555/3
//   1=0459876543
//   2=BUFFER EMPTY
//   ...
//   9=BUFFER EMPTY
//
//   OK
// (each line starts with CR LF)
#pragma once

#include <string>

#include "commands/commands.h"

namespace ta {

// "0=" to "9=": how entry `index` is named in the listing and in "AT&Z".
std::string PhoneBookKey(int index);

struct PhoneBook {
  PhoneBookTexts addresses;
  PhoneBookTexts subaddresses;
  bool operator==(const PhoneBook&) const = default;
};

// Each entry is the text right after its key (only the key is removed), split at
// the separator. An entry stays empty when it holds "BUFFER EMPTY" or when its
// key is missing from the listing.
PhoneBook PhoneBookFromListing(const std::string& listing, char separator);

}  // namespace ta
