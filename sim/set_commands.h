// The adapter's set commands: the numbered items of "AT$N", "AT$n" and
// "AT$M" with their ranges, and the address texts of "AT#Z" and "AT&Z".
#pragma once

#include <optional>
#include <string_view>

#include "sim/adapter_model.h"

namespace ta::sim {

// Sets item `item` of the listing that `letter` ('N', 'n' or 'M') names to the
// decimal `value`. False, with nothing changed, for an unknown item, a value
// that is no plain decimal number, or one outside the item's range.
bool SetNumberedItem(AdapterModel& model, char letter, int item, std::string_view value);

// A plain decimal number ("-" allowed), or nothing.
std::optional<int> ParseDecimal(std::string_view text);

// An address as typed on a command line: number, separator, subaddress.
// Nothing when it is too long or holds bytes the adapter does not store.
std::optional<Address> ParseAddress(std::string_view text, char separator);

}  // namespace ta::sim
