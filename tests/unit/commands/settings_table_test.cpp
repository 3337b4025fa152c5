#include "commands/settings_table.h"

#include <gtest/gtest.h>

#include "commands/line_replies.h"

namespace ta {
namespace {

TEST(SettingsTable, TypedValuesAreCheckedAgainstTheTable) {
  struct Case {
    const char* name;
    const char* typed;
    bool fits;
  };
  const Case cases[] = {
      {"no-traffic-minutes", "0", true},
      {"no-traffic-minutes", "10", true},
      {"no-traffic-minutes", "11", false},
      {"no-traffic-minutes", "-1", false},
      {"no-traffic-minutes", "5a", false},
      {"no-traffic-minutes", "", false},
      {"no-traffic-minutes", " 5", false},
      {"forced-disconnect-hours", "10", true},
      {"link-add-seconds", "60", true},
      {"link-add-seconds", "25", false},
      {"link-add-seconds", "0", false},
      {"link-add-seconds", "70", false},
      {"link-add-percent", "60", true},
      {"link-add-percent", "50", false},
      {"link-del-percent", "40", true},
      {"link-del-percent", "50", false},
      {"er-mode", "during-call", true},
      {"er-mode", "2", false},
      {"discrimination", "callback-only", true},
      {"bod", "On", false},
      {"own-address", "0312345678", true},
      {"own-address", "", true},
      {"own-address", "11111111111111111111111111111111", true},
      {"own-address", "03/1234", false},
      {"own-subaddress", "12345678901234567890", false},
      {"own-subaddress", "1234567890123456789", true},
  };
  for (const Case& c : cases) {
    const SettingSpec* spec = FindSetting(c.name);
    ASSERT_NE(spec, nullptr) << c.name;
    std::string problem;
    EXPECT_EQ(ParseSettingValue(*spec, c.typed, problem).has_value(), c.fits)
        << c.name << "=" << c.typed << ": " << problem;
    EXPECT_EQ(problem.empty(), c.fits) << c.name << "=" << c.typed;
  }
}

TEST(SettingsTable, ASeparatorInANumberIsNamed) {
  std::string problem;
  EXPECT_FALSE(ParseSettingValue(Setting("own-address"), "0312/5", problem));
  EXPECT_NE(problem.find("separator \"/\""), std::string::npos) << problem;
}

// Every value the table allows survives the trip through the operands, and the
// operands are the ones the command set's own rules give.
TEST(SettingsTable, EveryAllowedValueRoundTripsThroughTheOperands) {
  for (const SettingSpec& spec : kSettings) {
    std::vector<SettingValue> values;
    if (spec.kind == ValueKind::kNumber) {
      for (int v = spec.minimum; v <= spec.maximum; v += spec.step) values.emplace_back(v);
    } else if (spec.kind == ValueKind::kWord) {
      for (int i = 0; i < spec.WordCount(); ++i) values.emplace_back(std::string(spec.words[i]));
    } else {
      values.emplace_back(std::string(static_cast<std::size_t>(spec.typingLimit), '7'));
    }
    for (const SettingValue& value : values) {
      AdapterSettings settings;
      ASSERT_EQ(ValueProblem(spec, value), "") << spec.name;
      PutValue(spec, value, settings);
      EXPECT_EQ(ValueOf(spec, settings), value) << spec.name << " " << ValueText(value);
    }
  }
  AdapterSettings settings;
  PutValue(Setting("link-add-seconds"), std::int64_t{40}, settings);
  PutValue(Setting("link-add-percent"), std::int64_t{90}, settings);
  PutValue(Setting("link-del-percent"), std::int64_t{30}, settings);
  EXPECT_EQ(settings.linkAddTimeIndex, DetectTimeIndex(40));
  EXPECT_EQ(settings.linkAddThresholdIndex, AddThresholdIndex(90));
  EXPECT_EQ(settings.linkDelThresholdIndex, DelThresholdIndex(30));
  PutValue(Setting("subaddress-check"), std::string("off"), settings);
  EXPECT_EQ(settings.subaddressCheckOff, 1);
}

TEST(SettingsTable, AnOperandOutsideTheWordsHasNoValue) {
  AdapterSettings settings;
  settings.discrimination = -1;
  EXPECT_EQ(ValueOf(Setting("discrimination"), settings), std::nullopt);
  settings.linkAddTimeIndex = -1;  // the adapter reported 0 seconds
  EXPECT_EQ(ValueOf(Setting("link-add-seconds"), settings), SettingValue(std::int64_t{0}));
  EXPECT_NE(ValueProblem(Setting("link-add-seconds"), std::int64_t{0}), "");
}

TEST(SettingsTable, TheDialogsLimitsComeFromIt) {
  EXPECT_EQ(Setting("own-address").typingLimit, 32);
  EXPECT_EQ(Setting("own-subaddress").typingLimit, 19);
  EXPECT_EQ(kPhoneBookNumber.typingLimit, 32);
  EXPECT_EQ(kPhoneBookSubaddress.typingLimit, 19);
  EXPECT_EQ(Setting("no-traffic-minutes").maximum, 10);
  EXPECT_EQ(Setting("forced-disconnect-hours").maximum, 10);
}

}  // namespace
}  // namespace ta
