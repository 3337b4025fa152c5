// The rule the hosts fit texts by: which controls widen, how far, and the
// point size a text is set smaller to.
#include "desktop/host/text_fit.h"

#include <gtest/gtest.h>

#include <vector>

namespace ta {
namespace {

// Tables of controls and rectangles check which controls may widen and how many pixels they get,
// and a recording predicate checks the search for a smaller point size. The tests share no state
// and call the rules directly, with no window or font.
TEST(TextFit, ChecksRadiosAndLeftLabelsOfOneLineWiden) {
  const struct {
    ControlTemplate control;
    // Passed apart from the control: a label made with "x" is still refused when the text to show
    // has two lines.
    const char* text;
    bool widens;
  } cases[] = {
      {CheckBox(1, "x", {}), "x", true},
      {RadioButton(1, "x", {}), "x", true},
      {StaticText("x", {}), "x", true},
      {StaticText("x", {}), "two\nlines", false},
      {StaticText("x", {}, kAlignCenter), "x", false},
      {StaticText("x", {}, kAlignRight), "x", false},
      {Field(1, "x", {}), "x", false},
      {PushButton(1, "x", {}), "x", false},
      {GroupBox("x", {}), "x", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WidensToItsText(c.control, c.text), c.widens)
        << static_cast<int>(c.control.kind) << " " << c.text;
  }
}

TEST(TextFit, RoomRunsToTheNextControlOnTheLineOrTheDialogsEdge) {
  const PixelRect own{10, 20, 50, 16};  // rows 20 to 35
  const struct {
    const char* what;
    std::vector<PixelRect> others;
    // The nearest control to the right sets the limit, less 2 px and the own left edge: 100 - 2 -
    // 10 = 88. At x 40 that gives only 28, so the own width of 50 stands. Sharing one row is let
    // pass, sharing two (34 and 35) is not.
    int room;
  } cases[] = {
      {"nothing beside it: 2 px before the edge", {}, 300 - 2 - 10},
      {"the next control on the line", {{100, 20, 30, 16}, {200, 20, 30, 16}}, 100 - 2 - 10},
      {"one to the left does not count", {{0, 20, 5, 16}}, 288},
      {"one that starts where it starts does not count", {{10, 20, 5, 16}}, 288},
      {"one on the line above does not count", {{100, 0, 30, 20}}, 288},
      {"nor one that shares only its last row", {{100, 35, 30, 16}}, 288},
      {"one that reaches into its line counts", {{100, 34, 30, 16}}, 88},
      {"never narrower than it is", {{40, 20, 30, 16}}, 50},
  };
  for (const auto& c : cases) EXPECT_EQ(RoomOnItsLine(own, c.others, 300), c.room) << c.what;
}

TEST(TextFit, PointSizeStepsDownByHalfPointsToTheSmallest) {
  std::vector<double> asked;
  // Each predicate logs the sizes it is asked about in the one shared list, so the list must be
  // cleared between searches.
  const auto fitsFrom = [&](double largest) {
    return [&asked, largest](double pointSize) {
      asked.push_back(pointSize);
      return pointSize <= largest;
    };
  };
  EXPECT_EQ(FittingPointSize(9, fitsFrom(9)), 9);
  EXPECT_EQ(asked, std::vector<double>{9}) << "a text that fits is left as it is";
  asked.clear();
  EXPECT_EQ(FittingPointSize(9, fitsFrom(8.2)), 8);
  EXPECT_EQ(asked, (std::vector<double>{9, 8.5, 8}));
  asked.clear();
  EXPECT_EQ(FittingPointSize(9, fitsFrom(1)), kSmallestFittingPointSize);
  // Nothing down to the smallest fits here: 9, 8.5, 8, 7.5, 7 and 6.5 are asked, and the last is
  // returned although it was refused.
  EXPECT_EQ(asked.size(), 6u);
  EXPECT_EQ(asked.back(), kSmallestFittingPointSize) << "the smallest is tried too";
}

}  // namespace
}  // namespace ta
