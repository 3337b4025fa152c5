#include "desktop/shell/about_entry.h"

#include "desktop/template_dialog.h"

namespace ta {

bool IsAboutCommand(int command) {
  return (command & 0xFFF0) == kIdmAboutBox;
}

void AddAboutEntry(TemplateDialog& dialog, const QString& text, std::function<void()> runAbout) {
  if (!text.isEmpty()) dialog.AppendSystemMenuEntry(text, kIdmAboutBox);
  dialog.SetSysCommandHandler([runAbout = std::move(runAbout)](int command) {
    if (IsAboutCommand(command)) runAbout();
  });
}

}  // namespace ta
