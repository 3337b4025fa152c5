#include "cli/backup_format.h"

#include <gtest/gtest.h>

#include "cli/failure.h"

namespace ta::cli {
namespace {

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

std::string SampleText() {
  return BackupDocument(SampleSettings(), "1.10", "2024-05-01T09:30:00Z").dump();
}

TEST(BackupFormat, ADocumentReadsBackAsTheSameSettings) {
  const auto document = BackupDocument(SampleSettings(), "1.10", "2024-05-01T09:30:00Z");
  EXPECT_EQ(document["format"], kBackupFormatName);
  EXPECT_EQ(document["version"], kBackupFormatVersion);
  EXPECT_EQ(document["settings"]["link-add-seconds"], 40);
  EXPECT_EQ(document["settings"]["er-mode"], "during-call");
  EXPECT_EQ(SettingsFromBackup(document.dump()), SampleSettings());
}

// Each bad document is refused as a whole, with the path of the key at fault.
TEST(BackupFormat, BadDocumentsAreRefusedNamingThePath) {
  struct Case {
    std::string label;
    std::string text;
    std::string path;
  };
  auto edited = [](auto edit) {
    auto document = nlohmann::ordered_json::parse(SampleText());
    edit(document);
    return document.dump();
  };
  using J = nlohmann::ordered_json;
  const std::vector<Case> cases = {
      {"malformed", "{\"format\": ", "/"},
      {"not an object", "[1, 2]", "/"},
      {"no version", edited([](J& d) { d.erase("version"); }), "/version"},
      {"newer version", edited([](J& d) { d["version"] = 2; }), "/version"},
      {"version as text", edited([](J& d) { d["version"] = "1"; }), "/version"},
      {"other format", edited([](J& d) { d["format"] = "something-else"; }), "/format"},
      {"unknown top key", edited([](J& d) { d["extra"] = 1; }), "/extra"},
      {"unknown setting", edited([](J& d) { d["settings"]["colour"] = "red"; }),
       "/settings/colour"},
      {"missing setting", edited([](J& d) { d["settings"].erase("bod"); }), "/settings/bod"},
      {"number as text", edited([](J& d) { d["settings"]["no-traffic-minutes"] = "5"; }),
       "/settings/no-traffic-minutes"},
      {"fraction", edited([](J& d) { d["settings"]["no-traffic-minutes"] = 2.5; }),
       "/settings/no-traffic-minutes"},
      {"out of range", edited([](J& d) { d["settings"]["no-traffic-minutes"] = 11; }),
       "/settings/no-traffic-minutes"},
      {"off the steps", edited([](J& d) { d["settings"]["link-del-seconds"] = 35; }),
       "/settings/link-del-seconds"},
      {"unknown word", edited([](J& d) { d["settings"]["er-mode"] = "sometimes"; }),
       "/settings/er-mode"},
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
      ADD_FAILURE() << c.label << ": accepted";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.Code(), kExitUsage) << c.label;
      EXPECT_EQ(failure.Setting(), c.path) << c.label << ": " << failure.what();
      EXPECT_NE(std::string(failure.what()).find(c.path), std::string::npos) << c.label;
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
  const std::string good = SampleText();
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  auto withNumber = [&](const std::string& number) {
    return replaced("\"no-traffic-minutes\":5", "\"no-traffic-minutes\":" + number);
  };
  using namespace std::string_literals;
  const std::vector<Case> cases = {
      {"a second settings block", replaced("\"phonebook\":", "\"settings\":{},\"phonebook\":"),
       "/settings", "given twice"},
      {"a setting twice", replaced("\"bod\":\"off\"", "\"bod\":\"off\",\"bod\":\"on\""),
       "/settings/bod", "given twice"},
      {"a setting twice, escaped",
       replaced("\"bod\":\"off\"", "\"bod\":\"off\",\"b\\u006fd\":\"on\""), "/settings/bod",
       "given twice"},
      {"an entry's key twice",
       replaced("\"subaddress\":\"9\"", "\"subaddress\":\"9\",\"number\":\"1\""),
       "/phonebook/3/number", "given twice"},
      {"bytes after a NUL", good + "\0 not json {{{"s, "/", "byte " + std::to_string(good.size())},
      {"a NUL alone after it", good + "\0"s, "/", "NUL"},
      {"text after the document", good + " {}", "/", "malformed JSON"},
      {"too large to read", withNumber("1e309"), "/settings/no-traffic-minutes", "1e309"},
      {"too large to read elsewhere",
       replaced("\"created\":\"2024-05-01T09:30:00Z\"", "\"created\":-1e400"), "/created",
       "-1e400"},
      {"in a list", replaced("[{\"number\":\"\"", "[{\"number\":1E999"), "/phonebook/0/number",
       "1E999"},
      {"2^63", withNumber("9223372036854775808"), "/settings/no-traffic-minutes",
       "9223372036854775808 is outside 0 to 10"},
      {"2^64", withNumber("18446744073709551616"), "/settings/no-traffic-minutes",
       "18446744073709551616 is outside 0 to 10"},
      {"below -2^63", withNumber("-9223372036854775809"), "/settings/no-traffic-minutes",
       "-9223372036854775809 is outside 0 to 10"},
      {"negative", withNumber("-5"), "/settings/no-traffic-minutes", "-5 is outside 0 to 10"},
      {"a fraction", withNumber("2.50"), "/settings/no-traffic-minutes",
       "2.50 is not a whole number"},
      {"version 2^63", replaced("\"version\":1", "\"version\":9223372036854775808"), "/version",
       "9223372036854775808 is newer"},
      {"nested deep", replaced("\"firmware\":\"1.10\"", "\"firmware\":" + std::string(100000, '[')),
       "/firmware/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0", "nested more than 16 levels"},
      {"version negative", replaced("\"version\":1", "\"version\":-1"), "/version",
       "-1 is no version"},
  };
  for (const Case& c : cases) {
    try {
      SettingsFromBackup(c.text);
      ADD_FAILURE() << c.label << ": accepted";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.Code(), kExitUsage) << c.label;
      EXPECT_EQ(failure.Setting(), c.path) << c.label << ": " << failure.Message();
      EXPECT_NE(failure.Message().find(c.told), std::string::npos)
          << c.label << ": " << failure.Message();
    } catch (const std::exception& other) {
      ADD_FAILURE() << c.label << ": " << other.what();
    }
  }
}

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
      EXPECT_EQ(failure.Code(), kExitRefused) << failure.what();
    }
  }
}

TEST(BackupFormat, TheCreationTimeIsUtcToTheSecond) {
  using namespace std::chrono;
  struct Case {
    system_clock::time_point when;
    const char* text;
  };
  const Case cases[] = {
      {system_clock::time_point{}, "1970-01-01T00:00:00Z"},
      {sys_days{2024y / February / 29} + 23h + 59min + 59s + 999ms, "2024-02-29T23:59:59Z"},
      {sys_days{2038y / January / 19} + 3h + 14min + 8s, "2038-01-19T03:14:08Z"},
  };
  for (const Case& c : cases) EXPECT_EQ(UtcTimestamp(c.when), c.text);
}

}  // namespace
}  // namespace ta::cli
