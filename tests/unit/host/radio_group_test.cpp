// Which radio buttons belong together, the rule every host groups them by.
#include "desktop/host/radio_group.h"

#include <gtest/gtest.h>

#include <vector>

namespace ta {
namespace {

// Both tests read one dialog whose radio buttons are split by a group-start flag, a check box and
// a group box. One checks the positions where groups begin, the other the ids grouped with a given
// id. The group box takes no id, so positions and ids don't run in step: id 6 is at index 5, id 7
// at index 7.
DialogTemplate Radios() {
  return {1,
          "r",
          100,
          100,
          kDialogPlain,
          {RadioButton(1, "A", {}), RadioButton(2, "B", {}), RadioButton(3, "C", {}, kGroupStart),
           RadioButton(4, "D", {}), CheckBox(5, "E", {}), RadioButton(6, "F", {}),
           GroupBox("G", {}), RadioButton(7, "H", {})}};
}

TEST(RadioGroup, BeginsAtTheFirstRadioAfterAnotherKindOrAtAGroupStart) {
  const auto& controls = Radios().controls;
  std::vector<std::size_t> begins;
  // The loop also asks about the index one past the last control, which must be answered with
  // false, not read.
  for (std::size_t index = 0; index <= controls.size(); ++index) {
    if (BeginsRadioGroup(controls, index)) begins.push_back(index);
  }
  EXPECT_EQ(begins, (std::vector<std::size_t>{0, 2, 5, 7}));
}

TEST(RadioGroup, IsTheRadioButtonsFromItsBeginningToTheNext) {
  const DialogTemplate dialog = Radios();
  struct Case {
    int id;
    std::vector<int> group;
  } const cases[] = {
      {2, {1, 2}}, {3, {3, 4}}, {4, {3, 4}}, {6, {6}}, {7, {7}}, {5, {}},  // a check box
      {42, {}},                                                            // no such control
  };
  for (const Case& c : cases) EXPECT_EQ(RadioGroupOf(dialog, c.id), c.group) << c.id;
}

}  // namespace
}  // namespace ta
