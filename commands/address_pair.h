// An ISDN number and its subaddress, as the adapter joins them with its separator.
#pragma once

#include <string>

namespace ta {

struct AddressPair {
  std::string address;
  std::string subaddress;
  bool operator==(const AddressPair&) const = default;
};

// Splits at the first separator; without one the whole value is the address.
// Further separators stay in the subaddress.
AddressPair SplitAddress(const std::string& value, char separator);

}  // namespace ta
