// Reading items out of the adapter's text listings.
#pragma once

#include <cstdint>
#include <string>

namespace ta {

// The line of the item found by `key`: from the key's first character up to,
// not including, the line's CR. A missing key gives the listing's first line;
// a line without a CR gives "".
std::string ListingValue(const std::string& listing, const std::string& key);

// The decimal number between the first "= " and the first `unit` of a value
// text, read like "%d"; 0 when no number stands there.
std::int32_t ListingNumber(const std::string& value, const std::string& unit);

}  // namespace ta
