// One result, two printers: what the text shows and what the JSON holds.
#include "cli/result.h"

#include <gtest/gtest.h>

#include "cli/display_width.h"

namespace ta::cli {
namespace {

// Builds one result tree that holds the kinds of field the printers treat differently, then
// compares the complete text and the complete JSON made from it. Because both tests start from the
// same tree, a field that belongs to only one output shows up as a difference between the two
// expected strings. The last test checks the column arithmetic behind the alignment.
Field Sample() {
  // Shown replaces the children in the text only; the JSON still holds 16 and "#16".
  Field cause =
      Shown(Object("cause", "cause:", {Number("number", "", 16), Text("reported", "", "#16")}),
            "#16 Normal call clearing");
  // With an empty key this heading adds no level to the JSON: its child lands directly in
  // "settings".
  Field heading =
      Object("", "Advanced", {Number("no-traffic-timeout", "no-traffic-timeout", 5, "min")});
  heading.children.back().note = "No-traffic timeout";
  return Object(
      "", "",
      {Text("firmware", "firmware:", "1.10"), Number("total-charge", "total:", 1234, "yen"),
       Null("last-charge", "last call:"), JsonOnly(Text("port", "", "COM1")), cause,
       Object("last-incoming", "last incoming call:",
              {Text("called", "called:", "0312"), Text("caller", "caller:", "")}),
       Object("settings", "", {heading}), Flag("stored", false, "stored"),
       Flag("restored", true, "restored every setting"),
       List("command-lines", "", {Text("", "", "AT$N9=5"), Text("", "", "AT&D0")})});
}

// Values start two columns after the longest label, "last call:" (10), so at column 12, also for
// the indented called and caller. The unset flag prints nothing.
TEST(Result, TextAlignsValuesAndNestsHeadings) {
  EXPECT_EQ(ResultText(Sample()),
            "firmware:   1.10\n"
            "total:      1234 yen\n"
            "last call:  -\n"
            "cause:      #16 Normal call clearing\n"
            "last incoming call:\n"
            "  called:   0312\n"
            "  caller:   -\n"
            "Advanced\n"
            "  no-traffic-timeout  5 min  No-traffic timeout\n"
            "restored every setting\n"
            "AT$N9=5\n"
            "AT&D0\n");
}

TEST(Result, JsonHoldsNumbersAsNumbersAndNothingOfTheText) {
  const auto json = ResultJson(Sample());
  EXPECT_EQ(json.dump(),
            R"({"firmware":"1.10","total-charge":1234,"last-charge":null,"port":"COM1",)"
            R"("cause":{"number":16,"reported":"#16"},)"
            R"("last-incoming":{"called":"0312","caller":""},)"
            R"("settings":{"no-traffic-timeout":5},"stored":false,"restored":true,)"
            R"("command-lines":["AT$N9=5","AT&D0"]})");
}

// "装置:" takes 5 columns and "speed:" 6, so both values start at column 8. A cut at 5 columns keeps
// two characters, as a third would need 6.
TEST(Result, JapaneseLabelsTakeTwoColumnsACharacter) {
  const Field result = Object("", "", {Text("a", "装置:", "x"), Text("b", "speed:", "y")});
  EXPECT_EQ(ResultText(result), "装置:   x\nspeed:  y\n");
  EXPECT_EQ(DisplayWidth("正常切断 ok"), 11u);
  EXPECT_EQ(FitToColumns("正常切断", 5), "正常");
  EXPECT_EQ(FitToColumns("abc", 5), "abc");
}

}  // namespace
}  // namespace ta::cli
