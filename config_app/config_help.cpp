#include "config_app/config_help.h"

#include "desktop/data_path.h"
#include "desktop/ui_language.h"

namespace ta {

QString ConfigHelpFilePath() {
  const bool english = ShownUiLanguage() == UiLanguage::kEnglish;
  return ProgramDataFile(english ? QStringLiteral("taconfig-help.html")
                                 : QStringLiteral("taconfigﾍﾙﾌﾟ.html"));
}

}  // namespace ta
