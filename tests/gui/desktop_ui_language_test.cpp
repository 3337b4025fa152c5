// The windows' language from the user's UI languages, most preferred first.
#include <gtest/gtest.h>

#include <QStringList>

#include "desktop/qt/ui_language.h"

namespace ta {
namespace {

TEST(ChooseUiLanguage, TheFirstLanguageWeSpeakElseEnglish) {
  struct Case {
    QStringList uiLanguages;
    UiLanguage chosen;
  };
  constexpr auto ja = UiLanguage::kJapanese;
  constexpr auto en = UiLanguage::kEnglish;
  const Case cases[] = {
      {{"ja-JP", "ja-Jpan-JP", "ja"}, ja},
      {{"C"}, ja},  // the C/POSIX locale: the programs as they always were
      {{"POSIX"}, ja},
      {{}, ja},
      {{"en-US", "en-Latn-US", "en"}, en},
      {{"en_GB"}, en},
      {{"de-DE", "de-Latn-DE", "de"}, en},   // no German of our own
      {{"de", "de-DE", "ja", "ja-JP"}, ja},  // LANGUAGE=de:ja
      {{"fr", "en", "ja"}, en},
      {{"ja", "en"}, ja},
      {{"JA-jp"}, ja},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseUiLanguage(c.uiLanguages), c.chosen) << c.uiLanguages.join(',').toStdString();
  }
}

TEST(ShownUiLanguage, JapaneseWithoutTheEnglishTranslation) {
  EXPECT_EQ(ShownUiLanguage(), UiLanguage::kJapanese);
}

}  // namespace
}  // namespace ta
