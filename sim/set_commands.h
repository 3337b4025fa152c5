// What the adapter's set commands take: the decimal values of the settings
// table's commands, and the address texts of "AT#Z" and "AT&Z".
#pragma once

#include <optional>
#include <string_view>

#include "sim/adapter_model.h"

namespace ta::sim {

// A plain decimal number ("-" allowed), or nothing.
std::optional<int> ParseDecimal(std::string_view text);

// An address as typed on a command line: number, separator, subaddress.
// Nothing when it is too long or holds bytes the adapter does not store.
std::optional<Address> ParseAddress(std::string_view text, char separator);
// True when the adapter can store `address`: printable, no "=", within the length limits.
bool StorableAddress(const Address& address);

}  // namespace ta::sim
