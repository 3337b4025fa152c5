#include "desktop/win32/window_language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "update_app/update_templates.h"

namespace ta {
namespace {

TEST(ChooseWindowLanguage, LocaleVariablesFirstThenTheDisplayLanguage) {
  struct Case {
    std::map<std::string, std::string> variables;
    const char* display;
    WindowLanguage expected;
  } const cases[] = {
      {{}, "ja-JP", WindowLanguage::kJapanese},
      {{}, "en-US", WindowLanguage::kEnglish},
      {{}, "de-DE", WindowLanguage::kEnglish},
      {{}, "", WindowLanguage::kJapanese},
      {{{"LANG", "ja_JP.UTF-8"}}, "en-US", WindowLanguage::kJapanese},
      {{{"LANG", "en_US.UTF-8"}}, "ja-JP", WindowLanguage::kEnglish},
      {{{"LANG", ""}}, "en-GB", WindowLanguage::kEnglish},
      {{{"LANG", "C"}}, "en-US", WindowLanguage::kJapanese},
      {{{"LC_ALL", "fr_FR"}, {"LANG", "ja_JP"}}, "ja-JP", WindowLanguage::kEnglish},
      {{{"LC_MESSAGES", "JA_jp"}, {"LANG", "en_US"}}, "en-US", WindowLanguage::kJapanese},
  };
  for (const Case& c : cases) {
    // Answers as getenv does: null for an unset variable, an empty string for one set to nothing.
    const auto variable = [&](const char* name) -> const char* {
      const auto found = c.variables.find(name);
      return found == c.variables.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(ChooseWindowLanguage(variable, c.display), c.expected)
        << c.display << " with " << c.variables.size() << " variables";
  }
}

bool IsAscii(std::string_view text) {
  for (char c : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative, so without the cast none would
    // be found.
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

TEST(EnglishCatalogue, HasEveryJapaneseTextOfTaupdatesWindowsUnderItsQtContext) {
  const MoCatalogue catalogue = MoCatalogue::Read(kEnglishCatalogue);
  ASSERT_GT(catalogue.Size(), 0u);
  EXPECT_EQ(CatalogueText(catalogue, "CUpdateMainDlg", "本当に実行してよろしいですか？"),
            "Do you really want to update the firmware?");
  for (const DialogTemplate& dialog : {UpdateMainTemplate(), UpdateAboutTemplate(),
                                       UpdateNoticeTemplate(), UpdateProgressTemplate()}) {
    std::vector<std::string_view> texts{dialog.caption};
    for (const ControlTemplate& control : dialog.controls) {
      texts.push_back(control.text);
      texts.insert(texts.end(), control.items.begin(), control.items.end());
    }
    for (std::string_view text : texts) {
      // ASCII texts such as "OK" may read the same in both languages, which the comparison below
      // would take for a missing translation.
      if (IsAscii(text)) continue;
      const std::string source(text);
      EXPECT_NE(CatalogueText(catalogue, kTemplateTextContext, source.c_str()), source)
          << "template " << dialog.resourceId << ": " << source;
    }
  }
}

TEST(EnglishCatalogue, UnknownTextsAndContextsGiveTheSource) {
  const MoCatalogue catalogue = MoCatalogue::Read(kEnglishCatalogue);
  EXPECT_EQ(CatalogueText(catalogue, "CUpdateMainDlg", "無い文"), "無い文");
  EXPECT_EQ(CatalogueText(catalogue, "NoSuchContext", "本当に実行してよろしいですか？"),
            "本当に実行してよろしいですか？");
}

}  // namespace
}  // namespace ta
