/*
 * Checks how the stored-numbers listing becomes a book of ten addresses and ten subaddresses. A
 * builder prints a full listing from ten texts, and the tests change single entries of an
 * otherwise empty book. Each entry is found by its key and then split at the separator, so a
 * missing entry stays empty without shifting its neighbours.
 */
#include "commands/phone_book_replies.h"

#include <gtest/gtest.h>

#include <string>

namespace ta::test {
namespace {

// Always prints ten lines, using PhoneBookKey for the key, so the keys agree with the function
// tested at the end of this file.
std::string Listing(const PhoneBookTexts& entries) {
  std::string listing = "AT&H\r\r\nSTORE DIAL INFORMATION\r\n\r\n";
  for (int i = 0; i < 10; ++i) {
    listing.append(PhoneBookKey(i)).append(entries[i]).append("\r\n");
  }
  return listing.append("\r\nOK\r\n");
}

// The adapter's way of printing a free entry; the parser must turn it into an empty text.
PhoneBookTexts AllBufferEmpty() {
  PhoneBookTexts entries;
  entries.fill("BUFFER EMPTY");
  return entries;
}

TEST(PhoneBookFromListing, EveryEntryBufferEmptyGivesAnEmptyBook) {
  EXPECT_EQ(PhoneBookFromListing(Listing(AllBufferEmpty()), '/'), PhoneBook{});
}

TEST(PhoneBookFromListing, SplitsEachEntryAfterItsKey) {
  PhoneBookTexts entries = AllBufferEmpty();
  entries[0] = "0312345678/1";
  entries[1] = "123";
  entries[2] = "1/2/3";
  entries[3] = " 456";  // only the key is cut off, the blank stays
  entries[9] = "999/";
  // The first list holds the addresses, the second the subaddresses: entry 2, "1/2/3", splits into
  // "1" and "2/3", and entry 9, "999/", has an empty subaddress.
  const PhoneBook expected{{"0312345678", "123", "1", " 456", "", "", "", "", "", "999"},
                           {"1", "", "2/3", "", "", "", "", "", "", ""}};
  EXPECT_EQ(PhoneBookFromListing(Listing(entries), '/'), expected);
}

TEST(PhoneBookFromListing, UsesTheLearnedSeparator) {
  PhoneBookTexts entries = AllBufferEmpty();
  entries[4] = "03/12*34";
  const PhoneBook book = PhoneBookFromListing(Listing(entries), '*');
  EXPECT_EQ(book.addresses[4], "03/12");
  EXPECT_EQ(book.subaddresses[4], "34");
}

TEST(PhoneBookFromListing, EntryWithoutItsKeyStaysEmpty) {
  EXPECT_EQ(PhoneBookFromListing("AT&H\r\r\nOK\r\n", '/'), PhoneBook{});
  EXPECT_EQ(PhoneBookFromListing("AT&H\r\r\nERROR\r\n", '/'), PhoneBook{});
  EXPECT_EQ(PhoneBookFromListing("", '/'), PhoneBook{});
  // Only key 5 is printed, and its value must land at index 5 and not at the first place.
  const PhoneBook partial =
      PhoneBookFromListing("AT&H\r\r\nSTORE DIAL INFORMATION\r\n\r\n5=555/5\r\n\r\nOK\r\n", '/');
  const PhoneBook expected{{"", "", "", "", "", "555", "", "", "", ""},
                           {"", "", "", "", "", "5", "", "", "", ""}};
  EXPECT_EQ(partial, expected);
}

TEST(PhoneBookKey, IsTheDigitAndEquals) {
  EXPECT_EQ(PhoneBookKey(0), "0=");
  EXPECT_EQ(PhoneBookKey(9), "9=");
}

}  // namespace
}  // namespace ta::test
