/*
 * Builds the port dialog and carries the choice between its radio buttons and g_portName. A choice
 * index from 0 to 8 links everything: added to kIdPortFirst it is the button's id, and port_name
 * turns it into a name and back. ShowPortOfName sets the buttons from the global, and
 * TakeChosenPort sets the global from the buttons.
 */
#include "desktop/shell/port_choice.h"

#include "desktop/host/dialog_host.h"
#include "desktop/shell/port_globals.h"
#include "desktop/shell/port_name.h"

namespace ta {

namespace {

// Three columns of three, COM1 at the top left.
constexpr DialogRect kChoiceRects[kPortChoices] = {
    {15, 50, 30, 12}, {15, 65, 30, 12},  {15, 80, 30, 12},  {75, 50, 30, 12},  {75, 65, 30, 12},
    {75, 80, 30, 12}, {130, 50, 30, 12}, {130, 65, 30, 12}, {130, 80, 30, 12},
};
// Same order as kChoiceRects and as the names PortNameOfChoice makes; a change to one must be made
// in all three.
constexpr std::string_view kChoiceTexts[kPortChoices] = {"COM1", "COM2", "COM3", "COM4", "COM5",
                                                         "COM6", "COM7", "COM8", "COM9"};

}  // namespace

DialogTemplate PortChoiceTemplate(int resourceId, std::string_view caption,
                                  std::string_view instruction) {
  DialogTemplate dialog{resourceId, caption, 189, 129, kDialogPlain, {}};
  dialog.controls = {
      PushButton(kIdOk, "OK", {75, 110, 50, 14}, kDefaultButton),
      PushButton(kIdCancel, TA_TRANSLATE_NOOP("DialogTemplate", "ｷｬﾝｾﾙ"), {130, 110, 50, 14}),
      StaticText(instruction, {7, 7, 178, 28}),
      GroupBox(TA_TRANSLATE_NOOP("DialogTemplate", "通信ポート"), {7, 35, 175, 65}),
  };
  // Choice 4, for instance, gets id 1004, the text "COM5" and the place {75, 65}. Only the first
  // button carries kGroupStart, so that all nine form one group.
  for (int choice = 0; choice < kPortChoices; ++choice) {
    dialog.controls.push_back(RadioButton(kIdPortFirst + choice, kChoiceTexts[choice],
                                          kChoiceRects[choice],
                                          choice == 0 ? kGroupStart : kStyleNone));
  }
  return dialog;
}

void ShowPortOfName(DialogWindow& dialog) {
  // "COM3" is choice 2 and checks id 1002.
  dialog.CheckItem(kIdPortFirst + PortChoiceOfName(g_portName), true);
}

void TakeChosenPort(const DialogWindow& dialog) {
  // Zero is a valid choice (COM1), so -1 stands for no button selected.
  int chosen = -1;
  for (int choice = 0; choice < kPortChoices; ++choice) {
    if (dialog.IsItemChecked(kIdPortFirst + choice)) chosen = choice;
  }
  if (chosen >= 0) g_portName = PortNameOfChoice(chosen);
}

}  // namespace ta
