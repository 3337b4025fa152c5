// The language the windows speak. Japanese is the source of every text; English
// comes from the Qt Linguist translation embedded in the programs.
#pragma once

#include <QStringList>

class QCoreApplication;

namespace ta {

enum class UiLanguage { kJapanese, kEnglish };

// The first of the user's UI languages (most preferred first, as BCP 47 tags)
// that the programs speak: Japanese or English. The C/POSIX locale and an empty
// list mean the programs as they always were, Japanese; a list of languages
// without a translation of their own means English.
UiLanguage ChooseUiLanguage(const QStringList& uiLanguages);

// The choice for this desktop: LANGUAGE, LC_ALL, LC_MESSAGES and LANG, as Qt reads them.
UiLanguage DesktopUiLanguage();

// The language the texts are shown in: Japanese unless the English
// translation is installed. Texts that do not come from the translation (the
// cause texts, the help guide) follow it.
UiLanguage ShownUiLanguage();

// Installs the texts of `language`: for English our translation; for Japanese
// Qt's own Japanese (qtbase_ja.qm) for the standard buttons. False when it
// could not be loaded.
bool InstallUiTranslation(QCoreApplication& application, UiLanguage language);

}  // namespace ta
