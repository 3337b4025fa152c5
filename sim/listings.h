// The adapter's listings as it prints them: a heading framed by CR LF pairs,
// then one line per item, item names padded to 25 columns before "= ".
// Each function gives the text between the echo and the final result.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sim/adapter_model.h"
#include "sim/settings_table.h"

namespace ta::sim {

// One item line: the name padded with spaces to 25 characters, "= ", the value.
std::string ItemLine(std::string_view name, std::string_view value);
// "\r\n" heading "\r\n\r\n", the lines joined by "\r\n", and a closing "\r\n".
std::string Listing(std::string_view heading, const std::vector<std::string>& lines);

// An address as the adapter prints it: number, separator, subaddress; "BUFFER EMPTY" when none.
std::string AddressText(const Address& address, char separator);

std::string SeparatorListing(const AdapterModel& model);    // AT/S
std::string LastCallListing(const AdapterModel& model);     // AT#C
std::string TotalChargeListing(const AdapterModel& model);  // AT\C
std::string LastDialListing(const AdapterModel& model);     // AT\L0
std::string LastReceiveListing(const AdapterModel& model);  // AT\L1
std::string OwnAddressListing(const AdapterModel& model);   // AT#H
// The lines of the settings table that `listing` shows: AT$N and AT$N0, AT$M, AT\S0.
std::string SettingsListing(const AdapterModel& model, ListingId listing);
std::string PhoneBookListing(const AdapterModel& model);  // AT&H

}  // namespace ta::sim
