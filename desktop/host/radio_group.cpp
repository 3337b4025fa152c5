/*
 * Works on the template's flat control list, with membership decided by position alone: one test
 * looks a single control back, the other walks forward and collects ids until the wanted group
 * ends.
 */
#include "desktop/host/radio_group.h"

namespace ta {

namespace {

bool IsRadio(const std::vector<ControlTemplate>& controls, std::size_t index) {
  return controls[index].kind == ControlKind::kRadioButton;
}

}  // namespace

bool BeginsRadioGroup(const std::vector<ControlTemplate>& controls, std::size_t index) {
  if (index >= controls.size() || !IsRadio(controls, index)) return false;
  return index == 0 || !IsRadio(controls, index - 1) || (controls[index].style & kGroupStart);
}

std::vector<int> RadioGroupOf(const DialogTemplate& dialogTemplate, int id) {
  const auto& controls = dialogTemplate.controls;
  std::vector<int> group;
  bool found = false;
  for (std::size_t index = 0; index < controls.size(); ++index) {
    if (!IsRadio(controls, index) || BeginsRadioGroup(controls, index)) {
      // With radio 1, radio 2, a label and radio 3, asking for 2 stops at the label with {1, 2};
      // asking for 3 drops those two first.
      if (found) break;
      group.clear();
    }
    if (!IsRadio(controls, index)) continue;
    group.push_back(controls[index].id);
    found = found || controls[index].id == id;
  }
  return found ? group : std::vector<int>{};
}

}  // namespace ta
