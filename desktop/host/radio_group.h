// Which radio buttons of a template belong together: a group begins at a
// radio button that follows a control of another kind (or opens the dialog),
// or at one marked kGroupStart, and runs over the radio buttons after it.
// Checking a radio button clears the others of its group only. Every host
// groups its radio buttons by this rule.
#pragma once

#include <cstddef>
#include <vector>

#include "desktop/host/dialog_template.h"

namespace ta {

// True when control `index` of `controls` is a radio button that begins a group.
bool BeginsRadioGroup(const std::vector<ControlTemplate>& controls, std::size_t index);

// The ids of the radio buttons in the group of radio button `id`, itself
// included, in template order; empty when `id` is no radio button.
std::vector<int> RadioGroupOf(const DialogTemplate& dialogTemplate, int id);

}  // namespace ta
