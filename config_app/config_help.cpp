/*
 * Turns the language the windows show into the guide's file name, shared with the other hosts, and
 * resolves that to a path.
 */
#include "config_app/config_help.h"

#include "config_app/help_guide_name.h"
#include "desktop/qt/data_path.h"
#include "desktop/qt/ui_language.h"

namespace ta {

QString ConfigHelpFilePath() {
  const WindowLanguage language = ShownUiLanguage() == UiLanguage::kEnglish
                                      ? WindowLanguage::kEnglish
                                      : WindowLanguage::kJapanese;
  return ProgramDataFile(QString::fromUtf8(HelpGuideName(language)));
}

}  // namespace ta
