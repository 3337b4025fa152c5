/*
 * Checks the INI reader and writer on text held in memory. IniValue looks a key up in a section,
 * and WithIniValue returns the text with one key set. The writer's tests read their results back
 * through IniValue, so they lean on the reading rules pinned first.
 */
#include "base/ini_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ta {
namespace {

TEST(IniText, ValueIsFoundInItsSectionOnly) {
  const std::string text =
      "; taken from the old machine\n[Other]\nCOM1=/dev/wrong\n[Ports]\n# USB\n COM1 = "
      "\"/dev/ttyUSB0\" \r\nCOM2=\n";
  EXPECT_EQ(IniValue(text, "Ports", "COM1"), "/dev/ttyUSB0");
  EXPECT_EQ(IniValue(text, "Ports", "COM2"), "");
  // An absent key or section gives nullopt, which callers can tell from COM2 above, present with
  // an empty value.
  EXPECT_EQ(IniValue(text, "Ports", "COM3"), std::nullopt);
  EXPECT_EQ(IniValue(text, "Setting", "COM1"), std::nullopt);
}

TEST(IniText, ReadAsQSettingsReadsThem) {
  struct Case {
    const char* text;
    std::optional<std::string> com1;
  };
  // A quoted value keeps its semicolon, while an unquoted one ends before " ; my adapter". Of two
  // COM1 lines the last counts. COM10, lower-case com1 and a COM1 without an equals sign are no
  // match.
  const Case cases[] = {
      {"[Ports]\r\n  COM1 =  /dev/ttyUSB0  \r\n", "/dev/ttyUSB0"},
      {"\xEF\xBB\xBF[Ports]\nCOM1=/dev/ttyUSB0", "/dev/ttyUSB0"},
      {"[ Ports ]\n; a comment\n# another\nCOM1=/dev/a ; my adapter\n", "/dev/a"},
      {"[Ports]\nCOM1=\"/dev/serial/by-id/a;b\"\n", "/dev/serial/by-id/a;b"},
      {"[Ports]\nCOM1=/dev/first\nCOM1=/dev/second\n", "/dev/second"},
      {"[Ports]\nCOM10=/dev/x\nCOM2=/dev/y\ncom1=/dev/z\nCOM1\n", std::nullopt},
      {"COM1=/dev/outside\n[Other]\nCOM1=/dev/other\n", std::nullopt},
      {"[Ports]\nCOM1=/dev/in\n[Other]\nCOM1=/dev/other\n", "/dev/in"},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(IniValue(c.text, "Ports", "COM1"), c.com1) << c.text;
  EXPECT_EQ(IniValue("[Ports]\nCOMＸ=/dev/wide\n", "Ports", "COMＸ"), "/dev/wide");
}

TEST(IniText, SettingAValueKeepsEveryOtherLine) {
  struct Case {
    const char* before;
    const char* after;
  };
  // A new key goes right after the section's last entry, ahead of the blank line before [Later]. A
  // missing section is added at the end after a blank line, and an unfinished last line gets its
  // line end.
  const Case cases[] = {
      {"", "[Ports]\nCOM2=/dev/x\n"},
      {"; mine\n[Ports]\nCOM1=/dev/a\n\n[Later]\nk=v\n",
       "; mine\n[Ports]\nCOM1=/dev/a\nCOM2=/dev/x\n\n[Later]\nk=v\n"},
      {"[Ports]\n# keep\nCOM2=/dev/old\nCOM3=/dev/c",
       "[Ports]\n# keep\nCOM2=/dev/x\nCOM3=/dev/c\n"},
      {"[Ports]\n", "[Ports]\nCOM2=/dev/x\n"},
      {"[Setting]\nPort=COM1\n", "[Setting]\nPort=COM1\n\n[Ports]\nCOM2=/dev/x\n"},
      // The line a reader takes is the one replaced.
      {"[Ports]\nCOM2=/dev/a\nCOM2=/dev/b\n", "[Ports]\nCOM2=/dev/a\nCOM2=/dev/x\n"},
      // A byte order mark stays ahead of the section it would otherwise hide.
      {"\xEF\xBB\xBF[Ports]\nCOM1=/dev/a\n", "\xEF\xBB\xBF[Ports]\nCOM1=/dev/a\nCOM2=/dev/x\n"},
      {"\xEF\xBB\xBF[Ports]\nCOM2=/dev/a\n", "\xEF\xBB\xBF[Ports]\nCOM2=/dev/x\n"},
  };
  for (const Case& c : cases) {
    const std::string after = WithIniValue(c.before, "Ports", "COM2", "/dev/x");
    EXPECT_EQ(after, c.after) << c.before;
    EXPECT_EQ(IniValue(after, "Ports", "COM2"), "/dev/x");
  }
}

TEST(IniText, ValuesThatWouldBeCutAreWrittenQuoted) {
  // The check is a round trip: the value must come back whole, its leading blank included, however
  // the writer quotes it.
  for (const char* value : {"/dev/serial/by-id/a;b", "/dev/x#1", " /dev/lead"}) {
    EXPECT_EQ(IniValue(WithIniValue("", "Ports", "COM1", value), "Ports", "COM1"), value);
  }
}

}  // namespace
}  // namespace ta
