/*
 * Picks one of two languages from the desktop's preferences and installs the matching translator
 * on the application. ShownUiLanguage does not remember that choice: it asks the installed
 * translators, so its answer follows what is really in place.
 */
#include "desktop/qt/ui_language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include "desktop/qt/message_box.h"

namespace ta {

namespace {

// The embedded English translation of both programs (translations/ta_en.ts).
constexpr char kEnglishTranslation[] = ":/i18n/ta_en.qm";

// Cuts at the first hyphen, then at the first underscore: "en-US" and "en_GB" both give "en".
QString PrimaryLanguage(const QString& tag) {
  return tag.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
}

}  // namespace

UiLanguage ChooseUiLanguage(const QStringList& uiLanguages) {
  if (uiLanguages.isEmpty()) return UiLanguage::kJapanese;
  // Tags of other languages are passed over, not taken as an answer: "de-DE", "ja-JP" gives
  // Japanese, while "de-DE", "fr-FR" runs through to English.
  for (const QString& tag : uiLanguages) {
    const QString language = PrimaryLanguage(tag);
    if (language == QLatin1String("ja")) return UiLanguage::kJapanese;
    if (language == QLatin1String("en")) return UiLanguage::kEnglish;
    if (language == QLatin1String("c") || language == QLatin1String("posix")) {
      return UiLanguage::kJapanese;
    }
  }
  return UiLanguage::kEnglish;
}

UiLanguage DesktopUiLanguage() {
  return ChooseUiLanguage(QLocale::system().uiLanguages());
}

UiLanguage ShownUiLanguage() {
  // As with Qt's own QT_LAYOUT_DIRECTION entry, the translation names itself.
  //: The language code of this translation.
  const QString code = QCoreApplication::translate("UiLanguage", "ja");
  // Without a translation for this entry, translate() returns the source text "ja", which counts
  // as Japanese.
  return code == QLatin1String("en") ? UiLanguage::kEnglish : UiLanguage::kJapanese;
}

bool InstallUiTranslation(QCoreApplication& application, UiLanguage language) {
  if (language == UiLanguage::kJapanese) return InstallJapaneseTranslation(application);
  auto* translator = new QTranslator(&application);
  if (!translator->load(QString::fromLatin1(kEnglishTranslation))) {
    // The application is the translator's parent and would otherwise keep the unused object until
    // it ends.
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace ta
