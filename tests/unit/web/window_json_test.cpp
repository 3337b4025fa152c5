// What the page is given to build a window from: the template's texts as the
// windows speak them, the radio groups, and texts that survive as JSON.
#include <gtest/gtest.h>

#include "desktop/web/window_json.h"

namespace ta {
namespace {

TEST(WindowJson, TextsAreEscapedAndUtf8PassesAsItIs) {
  EXPECT_EQ(JsonString("a\"b\\c\nd\te\x01"), R"("a\"b\\c\nd\te\u0001")");
  EXPECT_EQ(JsonString("ｷｬﾝｾﾙ"), "\"ｷｬﾝｾﾙ\"");
}

TEST(WindowJson, RadioGroupsBeginAtAMarkOrAfterAnotherKindOfControl) {
  const DialogTemplate dialog{
      1,
      "",
      10,
      10,
      kDialogPlain,
      {RadioButton(1, "a", {}), RadioButton(2, "b", {}), RadioButton(3, "c", {}, kGroupStart),
       StaticText("x", {}), RadioButton(4, "d", {}), CheckBox(5, "e", {}),
       RadioButton(6, "f", {})}};
  // Zero marks a control that is no radio button. "a" and "b" share group 1, the mark on "c" opens
  // 2, and the text and the check box each end a run, so "d" gets 3 and "f" gets 4 without a mark.
  EXPECT_EQ(RadioGroups(dialog), (std::vector<int>{1, 1, 2, 0, 3, 0, 4}));
}

TEST(WindowJson, EveryTextIsLookedUpAndTheControlsKeepTheirOrder) {
  const DialogTemplate dialog{
      7,
      "題",
      120,
      40,
      kNoCloseBox,
      {Edit(3, {1, 2, 30, 12}, 4), ComboBox(4, {1, 20, 30, 60}, {"一", "二"}),
       PushButton(kIdOk, "OK", {40, 2, 30, 14}, kDefaultButton)}};
  const std::string json =
      WindowJson(dialog, [](std::string_view text) { return "<" + std::string(text) + ">"; });
  // The whole string is compared, so key order counts too. The lookup would turn an empty text
  // into "<>", yet the edit and the combo keep "". Only the edit carries digitsOnly and
  // typingLimit, and only the combo carries items, each one looked up.
  EXPECT_EQ(
      json,
      R"({"caption":"<題>","width":120,"height":40,"closeBox":false,"centred":false,)"
      R"("controls":[)"
      R"({"id":3,"kind":"edit","text":"","x":1,"y":2,"width":30,"height":12,"align":"left",)"
      R"("vcenter":false,"defaultButton":false,"tabStop":true,"digitsOnly":true,"typingLimit":4},)"
      R"({"id":4,"kind":"combo","text":"","x":1,"y":20,"width":30,"height":60,"align":"left",)"
      R"("vcenter":false,"defaultButton":false,"tabStop":true,"items":["<一>","<二>"]},)"
      R"({"id":1,"kind":"button","text":"<OK>","x":40,"y":2,"width":30,"height":14,)"
      R"("align":"left","vcenter":false,"defaultButton":true,"tabStop":true}]})");
}

TEST(WindowJson, MessageBoxButtonsInTheWindowsLanguage) {
  const auto japanese = MessageBoxButtons(MessageButtons::kYesNoCancel, WindowLanguage::kJapanese);
  // Stops the test on a wrong count, since the lines below index into the list.
  ASSERT_EQ(japanese.size(), 3u);
  EXPECT_EQ(japanese[0].label, "はい");
  EXPECT_EQ(japanese[2].answer, MessageAnswer::kCancel);
  const auto english = MessageBoxButtons(MessageButtons::kOkCancel, WindowLanguage::kEnglish);
  ASSERT_EQ(english.size(), 2u);
  EXPECT_EQ(english[1].label, "Cancel");
}

}  // namespace
}  // namespace ta
