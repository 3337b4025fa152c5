// Input: the key, a newline, the unit, a newline, then the listing.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "serial/listing.h"

// The first two newlines end the key and the unit, and later ones stay in the listing. Input with
// fewer than two newlines is dropped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const auto keyEnd = input.find('\n');
  if (keyEnd == std::string::npos) return 0;
  const auto unitEnd = input.find('\n', keyEnd + 1);
  if (unitEnd == std::string::npos) return 0;
  const std::string key = input.substr(0, keyEnd);
  const std::string unit = input.substr(keyEnd + 1, unitEnd - keyEnd - 1);
  const std::string listing = input.substr(unitEnd + 1);

  const std::string value = ta::ListingValue(listing, key);
  if (value.find('\r') != std::string::npos) std::abort();
  // An empty value passes, since an empty string is found in every string.
  if (listing.find(value) == std::string::npos) std::abort();
  // The numbers are not compared with anything; the calls just have to return.
  ta::ListingNumber(value, unit);
  ta::ListingNumber(listing, unit);
  return 0;
}
