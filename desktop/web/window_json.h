// The page's description of a window, as JSON: a dialog template with its texts
// in the language the windows speak, and a message box with its buttons. The
// page lays them out by the dialog-unit rule (web_page.js).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/host/dialog_host.h"
#include "desktop/host/dialog_template.h"

namespace ta {

// `text` as a JSON string, quotes included.
std::string JsonString(std::string_view text);

// A template text in the language the windows speak.
using WindowTextLookup = std::function<std::string(std::string_view text)>;

// The template with every caption, control text and combo item looked up.
// Radio buttons carry the number of their group (radio_group.h), which the
// page gives their inputs as their name, so that a click clears the group's others.
std::string WindowJson(const DialogTemplate& dialogTemplate, const WindowTextLookup& lookup);

// The group number of each control of `dialogTemplate` (0 for all but radio buttons).
std::vector<int> RadioGroups(const DialogTemplate& dialogTemplate);

// One button of a message box: its label and the answer it gives.
struct MessageButton {
  std::string label;
  MessageAnswer answer;
};

// The buttons of `buttons`, in order, labelled in `language`.
std::vector<MessageButton> MessageBoxButtons(MessageButtons buttons, WindowLanguage language);

// A message box: `caption` and `text`, its icon and buttons; the first is the default.
std::string MessageBoxJson(std::string_view caption, std::string_view text, MessageIcon icon,
                           const std::vector<MessageButton>& buttons);

}  // namespace ta
