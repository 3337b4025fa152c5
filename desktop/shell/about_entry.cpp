/*
 * Adds the entry and recognises its command through one shared id.
 */
#include "desktop/shell/about_entry.h"

#include "desktop/host/dialog_host.h"

namespace ta {

bool IsAboutCommand(int command) {
  // Commands 16 to 31 all mask to 16 and match; 32 does not.
  return (command & 0xFFF0) == kIdmAboutBox;
}

void AddAboutEntry(DialogWindow& window, std::string_view text) {
  if (!text.empty()) window.AppendSystemMenuEntry(text, kIdmAboutBox);
}

}  // namespace ta
