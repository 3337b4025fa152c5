/*
 * Cuts a value in two: with '*' as separator, "12*3*4" gives "12" and "3*4".
 */
#include "commands/address_pair.h"

#include "serial/text.h"

namespace ta {

AddressPair SplitAddress(const std::string& value, char separator) {
  const int at = Find(value, separator);
  if (at < 0) return {value, {}};
  return {Head(value, at), Tail(value, at + 1)};
}

}  // namespace ta
