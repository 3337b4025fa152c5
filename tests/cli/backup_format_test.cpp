/*
 * Checks the backup text in both directions. One valid sample is turned into a document and read
 * back; the same document, damaged in one place at a time, then has to be refused with the path of
 * that place; last, settings that do not fit the format must not become a document. Refusals
 * arrive as a Failure, whose code tells a bad document (kExitUsage) from settings that cannot be
 * backed up (kExitRefused).
 */
#include "cli/backup_format.h"

#include <gtest/gtest.h>

#include "cli/failure.h"

namespace ta::cli {
namespace {

// Has to stay valid as a whole, since the bad cases each change one thing in it. Only phone book
// entry 3 is filled; the case of a subaddress without a number relies on entry 4 being empty.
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
  // The document holds seconds and words instead of the adapter's indexes: link-add index 3
  // appears as 40 and ER mode 2 as "during-call". Reading has to map both back for the last check
  // to hold.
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
    // Parses a new copy for each case, so one edit cannot leak into the next.
    auto document = nlohmann::ordered_json::parse(SampleText());
    edit(document);
    return document.dump();
  };
  using J = nlohmann::ordered_json;
  // The path is "/" where no single key is to blame. Type and range are tried apart on the same
  // key: "5" and 2.5 have the wrong type, 11 is a whole number out of range. With
  // link-del-seconds, 35 fails for lying between the permitted steps. Removing entry 9 blames the
  // list, not an entry.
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
      // Does not stop the test, so the remaining cases still run; the label tells which one was
      // accepted.
      ADD_FAILURE() << c.label << ": accepted";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.Code(), kExitUsage) << c.label;
      // Compares the full path, so naming only the parent, such as /settings, would fail.
      EXPECT_EQ(failure.Setting(), c.path) << c.label << ": " << failure.what();
      // The path must also stand in the message, not just in the field.
      EXPECT_NE(std::string(failure.what()).find(c.path), std::string::npos) << c.label;
    }
  }
}

TEST(BackupFormat, AValueTheFormatCannotHoldIsNotBackedUp) {
  // Each of the two differs from the valid sample in one value, a discrimination of -1 or a number
  // of 40 digits, so the refusal can only come from that value.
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

}  // namespace
}  // namespace ta::cli
