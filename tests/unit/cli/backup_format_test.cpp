/*
 * Checks the settings backup in both directions: BackupDocument turns adapter settings into a JSON
 * document, and SettingsFromBackup turns text back into settings or throws a Failure naming the
 * place at fault. The refusal tests start from one valid sample, break it at one point, in the
 * parsed document or in the text itself, and look at the exit code, the path and the message.
 * Other tests hold the reader to version 1 files kept as fixtures, and check the UTC time text.
 */
#include "cli/backup_format.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli/failure.h"
#include "cli/printable_text.h"
#include "cli/settings_flow.h"

namespace ta::cli {
namespace {

// Other tests lean on these values. The timeout of 5 is the text that withNumber replaces, and
// entry 3 is the one phone book entry filled in, so entry 4 can be given a subaddress without a
// number and entry 0 starts with an empty number.
AdapterSettings SampleSettings() {
  AdapterSettings settings;
  settings.ownAddress = "0312345678";
  settings.ownSubaddress = "12";
  settings.discrimination = 2;
  settings.callerIdNotify = 1;
  settings.noTrafficMinutes = 5;
  settings.linkAddTimeIndex = 3;
  settings.linkAddThresholdIndex = 1;
  settings.erMode = 2;
  settings.phoneBookAddresses[3] = "0120444555";
  settings.phoneBookSubaddresses[3] = "9";
  return settings;
}

// A file that cannot be opened gives an empty text, which the EXPECT reports with its path. The
// function still returns, so the caller's own checks run on the empty text.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_FALSE(text.str().empty()) << path;
  return text.str();
}

std::string SampleText() {
  return BackupDocument(SampleSettings(), "1.10", "2024-05-01T09:30:00Z").dump();
}

TEST(BackupFormat, ADocumentReadsBackAsTheSameSettings) {
  const auto document = BackupDocument(SampleSettings(), "1.10", "2024-05-01T09:30:00Z");
  EXPECT_EQ(document["format"], kBackupFormatName);
  EXPECT_EQ(document["version"], kBackupFormatVersion);
  // The settings hold indexes and mode numbers, but the document holds what a person reads: 40 for
  // the sampling and a word for erMode 2.
  EXPECT_EQ(document["settings"]["add-link-sampling"], 40);
  EXPECT_EQ(document["settings"]["er-signal"], "during-calls");
  // The document goes through dump(), so the round trip includes parsing the text.
  EXPECT_EQ(SettingsFromBackup(document.dump()), SampleSettings());
}

// Each bad document is refused as a whole, with the path of the key at fault.
TEST(BackupFormat, BadDocumentsAreRefusedNamingThePath) {
  struct Case {
    std::string label;
    std::string text;
    std::string path;
  };
  // Each call parses a new copy of the sample, so a case carries its own change and nothing from
  // the cases before it.
  auto edited = [](auto edit) {
    auto document = nlohmann::ordered_json::parse(SampleText());
    edit(document);
    return document.dump();
  };
  using J = nlohmann::ordered_json;
  // The path names the smallest part at fault. A wrong value or unknown key is named itself, a
  // missing key by the path it should have had, and a list of the wrong length as the list:
  // erasing entry 9 leaves nine entries and gives "/phonebook". Text that does not parse, or is no
  // object, gives "/".
  const std::vector<Case> cases = {
      {"malformed", "{\"format\": ", "/"},
      {"not an object", "[1, 2]", "/"},
      {"no version", edited([](J& d) { d.erase("version"); }), "/version"},
      {"newer version", edited([](J& d) { d["version"] = 3; }), "/version"},
      {"version as text", edited([](J& d) { d["version"] = "2"; }), "/version"},
      {"other format", edited([](J& d) { d["format"] = "something-else"; }), "/format"},
      {"unknown top key", edited([](J& d) { d["extra"] = 1; }), "/extra"},
      {"unknown setting", edited([](J& d) { d["settings"]["colour"] = "red"; }),
       "/settings/colour"},
      {"missing setting", edited([](J& d) { d["settings"].erase("throughput-bod"); }),
       "/settings/throughput-bod"},
      {"number as text", edited([](J& d) { d["settings"]["no-traffic-timeout"] = "5"; }),
       "/settings/no-traffic-timeout"},
      {"fraction", edited([](J& d) { d["settings"]["no-traffic-timeout"] = 2.5; }),
       "/settings/no-traffic-timeout"},
      {"out of range", edited([](J& d) { d["settings"]["no-traffic-timeout"] = 11; }),
       "/settings/no-traffic-timeout"},
      {"off the steps", edited([](J& d) { d["settings"]["drop-link-sampling"] = 35; }),
       "/settings/drop-link-sampling"},
      {"unknown word", edited([](J& d) { d["settings"]["er-signal"] = "sometimes"; }),
       "/settings/er-signal"},
      {"number too long", edited([](J& d) { d["settings"]["own-address"] = std::string(33, '1'); }),
       "/settings/own-address"},
      {"separator in a number", edited([](J& d) { d["phonebook"][2]["number"] = "0312/45"; }),
       "/phonebook/2/number"},
      {"subaddress too long",
       edited([](J& d) { d["phonebook"][9]["subaddress"] = std::string(20, '1'); }),
       "/phonebook/9/subaddress"},
      {"subaddress without a number", edited([](J& d) { d["phonebook"][4]["subaddress"] = "5"; }),
       "/phonebook/4/subaddress"},
      {"nine entries", edited([](J& d) { d["phonebook"].erase(9); }), "/phonebook"},
      {"entry key unknown", edited([](J& d) { d["phonebook"][0]["name"] = "x"; }),
       "/phonebook/0/name"},
  };
  for (const Case& c : cases) {
    try {
      SettingsFromBackup(c.text);
      // Reached only when nothing was thrown, which means that the bad document was accepted.
      ADD_FAILURE() << c.label << ": accepted";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.Code(), kExitUsage) << c.label;
      const std::string shown = ShownMessage(failure.Message());
      EXPECT_EQ(failure.Setting(), c.path) << c.label << ": " << shown;
      EXPECT_NE(shown.find(c.path), std::string::npos) << c.label;
    }
  }
}

// What a lenient reader would let through: a key given twice (the last one
// silently winning), bytes after a NUL, numbers beyond what it can hold. Each
// is refused naming where, and a number as the document writes it.
TEST(BackupFormat, WhatALenientReaderWouldMissIsRefusedNamingWhere) {
  struct Case {
    std::string label;
    std::string text;
    std::string path;
    std::string told;  // found in the message
  };
  // These cases edit the text, because a parsed document could not carry the faults: an object
  // holds a key once, and a number beyond its type's range would already be changed or refused.
  const std::string good = SampleText();
  // Replaces the first match only. The EXPECT names a pattern that is no longer in the sample, for
  // instance after a setting was renamed.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  // ASCII as UTF-16 (little-endian) writes it.
  const auto utf16 = [](const std::string& text) {
    std::string wide;
    // Each character is followed by a zero byte, so "A" becomes 41 00. The braces make a string of
    // these two characters; parentheses would select the constructor that takes a count.
    for (const char c : text) wide += std::string{c, '\0'};
    return wide;
  };
  // The doubled backslash puts the six characters of a JSON escape into the text, not an encoded
  // character, so it is the JSON reader that meets the surrogate.
  const std::string surrogate = replaced("\"firmware\":\"1.10\"", "\"firmware\":\"1.10\\ud800\"");
  // Columns count from 1 and find() from 0, hence the added one; the column is that of the
  // escape's backslash.
  const std::string surrogateColumn = std::to_string(surrogate.find("\\ud800") + 1);
  // Puts the digits in as written, so the message can be checked for the same spelling: 2.50 keeps
  // its last zero, and 2^64 is not rounded.
  auto withNumber = [&](const std::string& number) {
    return replaced("\"no-traffic-timeout\":5", "\"no-traffic-timeout\":" + number);
  };
  using namespace std::string_literals;
  // The s suffix keeps the bytes after a NUL, where a plain literal would end. The NUL's byte
  // offset counts from 0, so it equals good.size(); for " {}" the blank is column size + 1 and the
  // brace size + 2. In the nested case the document is level 1 and the list at /firmware level 2,
  // so fifteen /0 steps lead to level 17, the first one over the limit.
  const std::vector<Case> cases = {
      {"a second settings block", replaced("\"phonebook\":", "\"settings\":{},\"phonebook\":"),
       "/settings", "given twice"},
      {"a setting twice",
       replaced("\"throughput-bod\":\"off\"",
                "\"throughput-bod\":\"off\",\"throughput-bod\":\"on\""),
       "/settings/throughput-bod", "given twice"},
      {"a setting twice, escaped",
       replaced("\"throughput-bod\":\"off\"",
                "\"throughput-bod\":\"off\",\"throughput-b\\u006fd\":\"on\""),
       "/settings/throughput-bod", "given twice"},
      {"an entry's key twice",
       replaced("\"subaddress\":\"9\"", "\"subaddress\":\"9\",\"number\":\"1\""),
       "/phonebook/3/number", "given twice"},
      {"bytes after a NUL", good + "\0 not json {{{"s, "/", "byte " + std::to_string(good.size())},
      {"a NUL alone after it", good + "\0"s, "/", "NUL"},
      {"text after the document", good + " {}", "/",
       "not JSON: something follows the document at line 1, column " +
           std::to_string(good.size() + 2)},
      {"cut short", good.substr(0, 40), "/",
       "not JSON: the text ends at line 1, column 40, before the document does"},
      {"a stray character", replaced("\"version\":2", "\"version\":x2"), "/",
       "not JSON at line 1, column "},
      {"on a later line", "{\n  \"format\": \"tactl-settings-backup\",\n  \"version\": 2,,\n}", "/",
       "not JSON at line 3, column 16, at \",\""},
      {"too large to read", withNumber("1e309"), "/settings/no-traffic-timeout", "1e309"},
      {"too large to read elsewhere",
       replaced("\"created\":\"2024-05-01T09:30:00Z\"", "\"created\":-1e400"), "/created",
       "-1e400"},
      {"in a list", replaced("[{\"number\":\"\"", "[{\"number\":1E999"), "/phonebook/0/number",
       "1E999"},
      {"2^63", withNumber("9223372036854775808"), "/settings/no-traffic-timeout",
       "9223372036854775808 is outside 0 to 10"},
      {"2^64", withNumber("18446744073709551616"), "/settings/no-traffic-timeout",
       "18446744073709551616 is outside 0 to 10"},
      {"below -2^63", withNumber("-9223372036854775809"), "/settings/no-traffic-timeout",
       "-9223372036854775809 is outside 0 to 10"},
      {"negative", withNumber("-5"), "/settings/no-traffic-timeout", "-5 is outside 0 to 10"},
      {"a fraction", withNumber("2.50"), "/settings/no-traffic-timeout",
       "2.50 is not a whole number"},
      {"version 2^63", replaced("\"version\":2", "\"version\":9223372036854775808"), "/version",
       "9223372036854775808 is newer"},
      {"nested deep", replaced("\"firmware\":\"1.10\"", "\"firmware\":" + std::string(100000, '[')),
       "/firmware/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0", "nested more than 16 levels"},
      {"version negative", replaced("\"version\":2", "\"version\":-1"), "/version",
       "-1 is no version"},
      // Saying what it is rather than where the reader tripped over it.
      {"UTF-16 as PowerShell 5.1 writes it", "\xFF\xFE" + utf16(good), "/",
       "the backup is UTF-16 text"},
      {"UTF-16 without its byte order mark", utf16(good), "/", "the backup is UTF-16 text"},
      {"a lone surrogate", surrogate, "/",
       "not JSON at line 1, column " + surrogateColumn + ": \\ud800 is a lone surrogate"},
      {"a low surrogate first",
       replaced("\"firmware\":\"1.10\"", "\"firmware\":\"\\ud83d\\ude00\\udc00\""), "/",
       ": \\udc00 is a lone surrogate"},
      // A key quoted in the path: cut short when long, escaped where it would move the text.
      {"a key of 500000 characters",
       replaced("\"settings\":{", "\"settings\":{\"" + std::string(500000, 'k') + "\":1,"),
       "/settings/" + std::string(kExcerptCharacters, 'k') + "…", "…: unknown key"},
      {"a key that turns the text around",
       replaced("\"settings\":{", "\"settings\":{\"\xE2\x80\xAEx\":1,"), "/settings/\xE2\x80\xAEx",
       "/settings/\\u202Ex: unknown key"},
  };
  for (const Case& c : cases) {
    try {
      SettingsFromBackup(c.text);
      ADD_FAILURE() << c.label << ": accepted";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.Code(), kExitUsage) << c.label;
      const std::string shown = ShownMessage(failure.Message());
      // Setting() holds the path with the key's characters as they are, while the shown message
      // escapes them. The key with U+202E therefore needs a different text in path and in told.
      EXPECT_EQ(failure.Setting(), c.path) << c.label << ": " << shown;
      EXPECT_NE(shown.find(c.told), std::string::npos) << c.label << ": " << shown;
    } catch (const std::exception& other) {
      // An exception of another type, such as one from the JSON library, fails the case too, and
      // the loop goes on to the next.
      ADD_FAILURE() << c.label << ": " << other.what();
    }
  }
}

// Two kinds of unfit value: a mode of -1, for which the format has no word, and a phone number of
// 40 digits, which is too long.
TEST(BackupFormat, AValueTheFormatCannotHoldIsNotBackedUp) {
  AdapterSettings unknownMode = SampleSettings();
  unknownMode.discrimination = -1;
  AdapterSettings longEntry = SampleSettings();
  longEntry.phoneBookAddresses[0] = std::string(40, '3');
  for (const AdapterSettings& settings : {unknownMode, longEntry}) {
    try {
      BackupDocument(settings, "1.10", "now");
      ADD_FAILURE() << "backed up";
    } catch (const Failure& failure) {
      // The code differs from the kExitUsage of a bad file, because here the settings are at fault
      // and not a document the user gave.
      EXPECT_EQ(failure.Code(), kExitRefused) << failure.what();
    }
  }
}

// A version 1 file, as tactl 1.0 wrote it, restores to the same adapter state
// as the same settings in version 2: the same command lines, byte for byte.
TEST(BackupFormat, AVersionOneFileSendsTheSameBytesAsItsVersionTwoEquivalent) {
  const std::string version1 = FileText(BACKUP_FIXTURES "/backup-version-1.json");
  const std::string version2 = FileText(BACKUP_FIXTURES "/backup-version-2.json");
  // Makes sure that the fixtures really differ in version; two files of the same version would
  // make the comparisons below pass without testing the older reader.
  ASSERT_NE(version1.find("\"version\": 1"), std::string::npos);
  ASSERT_NE(version2.find("\"version\": 2"), std::string::npos);
  const AdapterSettings fromVersion1 = SettingsFromBackup(version1);
  EXPECT_EQ(fromVersion1, SettingsFromBackup(version2));
  const std::vector<std::string> lines = CommandLinesFor(fromVersion1, kSettingGroups);
  // Compares all the lines, including those beyond the fourteen that the list below covers.
  EXPECT_EQ(lines, CommandLinesFor(SettingsFromBackup(version2), kSettingGroups));
  // What tactl 1.0 itself sent for this file (restore --dry-run).
  const std::vector<std::string> sentByVersion1 = {
      "AT#Z0312345678/12\r", "AT$N6=0\r",  "AT$N5=1\r",  "AT$N2=2\r", "AT$N12=0\r",
      "AT$n10=1\r",          "AT$N9=7\r",  "AT$N14=3\r", "AT$M3=1\r", "AT$M4=40\r",
      "AT$M5=50\r",          "AT$M6=70\r", "AT$M7=30\r", "AT&D2\r"};
  // Stops the test before begin() + 14 could run past the end. The 14 is the length of
  // sentByVersion1 and has to change with it.
  ASSERT_GE(lines.size(), sentByVersion1.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 14), sentByVersion1);
  // Version 1's words in the adapter's sense: "subaddress-check": "off" is a ticked box.
  EXPECT_EQ(fromVersion1.subaddressCheckOff, 1);
  EXPECT_EQ(fromVersion1.globalCheckOff, 0);
  EXPECT_EQ(fromVersion1.callerIdNotify, 0);
}

TEST(BackupFormat, EachVersionIsReadWithItsOwnNames) {
  using J = nlohmann::ordered_json;
  auto version1 = J::parse(FileText(BACKUP_FIXTURES "/backup-version-1.json"));
  // Turns the outcome into one text, "path: message" for a refusal or "accepted", so both cases
  // below can search it.
  auto refusal = [](const J& document) {
    try {
      SettingsFromBackup(document.dump());
    } catch (const Failure& failure) {
      return failure.Setting() + ": " + failure.Message();
    }
    return std::string("accepted");
  };
  // The file stays version 1 and gains a name that only version 2 knows. rfind with position 0
  // matches at the start alone, so the refusal has to begin with that path.
  J todaysNameInVersion1 = version1;
  todaysNameInVersion1["settings"]["throughput-bod"] = "on";
  EXPECT_EQ(refusal(todaysNameInVersion1).rfind("/settings/throughput-bod: ", 0), 0u)
      << refusal(todaysNameInVersion1);
  // Only the version number changes, so the names are still those of version 1. The refusal has to
  // tell the user the new name, not just call the old one unknown.
  J oldNameInVersion2 = version1;
  oldNameInVersion2["version"] = 2;
  EXPECT_NE(refusal(oldNameInVersion2).find("since version 2 it is accept-without-subaddress"),
            std::string::npos)
      << refusal(oldNameInVersion2);
}

// A key that a later version adds may be missing from an older file, which
// then stands for the key's documented value; a file of its own version must hold it.
TEST(BackupFormat, AKeyNewerThanTheFileTakesItsDocumentedValue) {
  // A changed copy of the key table, handed to the reader as an argument, plays a later version in
  // which free-callback is new since version 2.
  std::vector<BackupKey> keys = CurrentBackupKeys();
  for (BackupKey& key : keys) {
    if (key.row->name == "free-callback") {
      key.since = 2;
      key.fallback = SettingValue(std::string("on"));
    }
  }
  auto version1 = nlohmann::ordered_json::parse(FileText(BACKUP_FIXTURES "/backup-version-1.json"));
  version1["settings"].erase("free-callback");
  // The file is version 1 and the key dates from version 2, so the missing key is filled from the
  // fallback "on", which is callbackOn 1.
  EXPECT_EQ(SettingsFromBackup(version1.dump(), keys).callbackOn, 1);
  auto version2 = nlohmann::ordered_json::parse(SampleText());
  version2["settings"].erase("free-callback");
  // The same key is missing, but a version 2 file is not older than the key, so the fallback does
  // not apply.
  EXPECT_THROW(SettingsFromBackup(version2.dump(), keys), Failure);
  // Without the second argument the reader uses its own table, where this key has no fallback.
  EXPECT_THROW(SettingsFromBackup(version1.dump()), Failure) << "no fallback: required";
}

TEST(BackupFormat, TheCreationTimeIsUtcToTheSecond) {
  using namespace std::chrono;
  struct Case {
    system_clock::time_point when;
    const char* text;
  };
  // The leap day case also shows that fractions are cut, not rounded: 23:59:59.999 stays in
  // February, where rounding would give 1 March. The last case is 2^31 seconds after the epoch,
  // one more than a signed 32-bit count can hold.
  const Case cases[] = {
      {system_clock::time_point{}, "1970-01-01T00:00:00Z"},
      {sys_days{2024y / February / 29} + 23h + 59min + 59s + 999ms, "2024-02-29T23:59:59Z"},
      {sys_days{2038y / January / 19} + 3h + 14min + 8s, "2038-01-19T03:14:08Z"},
  };
  for (const Case& c : cases) EXPECT_EQ(UtcTimestamp(c.when), c.text);
}

}  // namespace
}  // namespace ta::cli
