/*
 * Checks the table that ties each named setting to its operand in AdapterSettings. PutValue turns
 * a value as the user gives it into the operand, and ValueOf turns it back; the tests run this
 * pair over the whole table, then compare selected operands with the index functions and flag
 * values the commands use.
 */
#include "commands/settings_table.h"

#include <gtest/gtest.h>

#include "commands/line_replies.h"

namespace ta {
namespace {

// Every value the table allows survives the trip through the operands, and the
// operands are the ones the command set's own rules give.
TEST(SettingsTable, EveryAllowedValueRoundTripsThroughTheOperands) {
  for (const SettingRow& row : kSettings) {
    std::vector<SettingValue> values;
    if (row.kind == ValueKind::kNumber) {
      // Walks the range by the row's own step, since a value between two steps has no index of its
      // own to come back from.
      for (int v = row.minimum; v <= row.maximum; v += row.step) values.emplace_back(v);
    } else if (row.kind == ValueKind::kWord) {
      for (int i = 0; i < row.WordCount(); ++i) values.emplace_back(std::string(row.words[i]));
    } else {
      // Digits are tried at full length, where a text cut short on the way would show.
      values.emplace_back(std::string(static_cast<std::size_t>(row.typingLimit), '7'));
    }
    for (const SettingValue& value : values) {
      // Fresh settings for each value, so that nothing left by the previous one can make the
      // comparison pass.
      AdapterSettings settings;
      PutValue(row, value, settings);
      EXPECT_EQ(ValueOf(row, settings), value) << row.name;
    }
  }
  AdapterSettings settings;
  PutValue(Setting("add-link-sampling"), std::int64_t{40}, settings);
  PutValue(Setting("add-link-threshold"), std::int64_t{90}, settings);
  PutValue(Setting("drop-link-threshold"), std::int64_t{30}, settings);
  EXPECT_EQ(settings.linkAddTimeIndex, DetectTimeIndex(40));
  EXPECT_EQ(settings.linkAddThresholdIndex, AddThresholdIndex(90));
  EXPECT_EQ(settings.linkDelThresholdIndex, DelThresholdIndex(30));
  // The words mean what the window shows: a ticked box is "on", whatever the adapter's sense.
  PutValue(Setting("accept-without-subaddress"), std::string("on"), settings);
  EXPECT_EQ(settings.subaddressCheckOff, 1);
  PutValue(Setting("global-incoming"), std::string("accept"), settings);
  EXPECT_EQ(settings.globalCheckOff, 1);
  PutValue(Setting("caller-id"), std::string("send"), settings);
  EXPECT_EQ(settings.callerIdNotify, 1);
  PutValue(Setting("caller-id"), std::string("withhold"), settings);
  EXPECT_EQ(settings.callerIdNotify, 0);
}

TEST(SettingsTable, AnOperandOutsideTheWordsHasNoValue) {
  AdapterSettings settings;
  // A word needs an index inside its list, so -1 gives no value at all.
  settings.discrimination = -1;
  EXPECT_EQ(ValueOf(Setting("call-discrimination"), settings), std::nullopt);
  settings.linkAddTimeIndex = -1;  // the adapter reported 0 seconds
  // A number is computed without a range check: (-1 + 1) * 10 = 0 comes back.
  EXPECT_EQ(ValueOf(Setting("add-link-sampling"), settings), SettingValue(std::int64_t{0}));
}

TEST(SettingsTable, AddressesTakeThirtyTwoDigitsSubaddressesNineteenAndTheDisconnectTimersUpToTen) {
  EXPECT_EQ(Setting("own-address").typingLimit, 32);
  EXPECT_EQ(Setting("own-subaddress").typingLimit, 19);
  EXPECT_EQ(kPhoneBookNumber.typingLimit, 32);
  EXPECT_EQ(kPhoneBookSubaddress.typingLimit, 19);
  EXPECT_EQ(Setting("no-traffic-timeout").maximum, 10);
  EXPECT_EQ(Setting("forced-disconnect-timer").maximum, 10);
}

}  // namespace
}  // namespace ta
