// tactl ports' table: its columns line up whatever the port names and states.
#include "cli/port_table.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/display_width.h"
#include "cli/translation.h"

namespace ta::cli {
namespace {

// Where the name, the state and the description of a row begin, in columns.
std::vector<std::size_t> Columns(const std::string& line, const SerialPortInfo& port) {
  const std::string name = port.portName.empty() ? "-" : port.portName;
  // The blanks on both sides keep COM1 from being found inside \\.\COM1 or COM12.
  const auto nameAt = line.find(" " + name + "  ");
  const auto descriptionAt = line.rfind("  " + port.description);
  // An empty result fails the caller's check for three columns, so a row that cannot be read is
  // reported and never measured.
  if (nameAt == std::string::npos || descriptionAt == std::string::npos) return {};
  const auto stateAt = line.find_first_not_of(' ', nameAt + 1 + name.size());
  // Widths are taken in columns because a Japanese state has more bytes than columns, and byte
  // offsets would differ in rows that line up.
  return {DisplayWidth(line.substr(0, nameAt + 1)), DisplayWidth(line.substr(0, stateAt)),
          DisplayWidth(line.substr(0, descriptionAt + 2))};
}

TEST(PortTable, ColumnsLineUpForAnyPortNameAndState) {
  using S = PortState;
  const std::vector<std::vector<SerialPortInfo>> tables = {
      {{"\\\\.\\COM1", "one", "COM1", S::kFree}, {"\\\\.\\COM12", "two", "COM12", S::kInUse}},
      {{"\\\\.\\COM9", "one", "COM9", S::kInUse},
       {"\\\\.\\COM10", "two", "COM10", S::kFree},
       {"\\\\.\\COM256", "three", "COM256", S::kFree}},
      {{"/dev/ttyUSB0", "one", "COM1", S::kNoPermission}, {"/dev/ttyACM0", "two", "", S::kFree}},
  };
  // The words for the states change with the language, and so does the width their column needs.
  for (const MessageLanguage language : {MessageLanguage::kEnglish, MessageLanguage::kJapanese}) {
    UseMessageLanguage(language);
    for (const std::vector<SerialPortInfo>& ports : tables) {
      std::istringstream text(ResultText(PortTable(ports)));
      std::vector<std::vector<std::size_t>> columns;
      for (std::string line; std::getline(text, line);) {
        // Stops before a surplus row would index past the end of ports.
        ASSERT_LT(columns.size(), ports.size()) << line;
        columns.push_back(Columns(line, ports[columns.size()]));
        EXPECT_EQ(columns.back().size(), 3u) << line;
        EXPECT_EQ(columns.back(), columns.front()) << line;
      }
      // Without this count, a table with rows missing would pass, since the loop checks only the
      // lines it gets.
      EXPECT_EQ(columns.size(), ports.size());
    }
  }
  // The language outlives the test, so English is set again for those that run after it.
  UseMessageLanguage(MessageLanguage::kEnglish);
}

}  // namespace
}  // namespace ta::cli
