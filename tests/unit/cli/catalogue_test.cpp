// tactl's Japanese: the catalogue against the code (every message translated,
// nothing fuzzy or stale) and against the windows' texts, its reader, and the
// choice of language.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "base/messages.h"
#include "base/mo_catalogue.h"
#include "cli/message_language.h"
#include "cli/setting_labels.h"
#include "cli/translation.h"
#include "tests/unit/cli/po_file.h"

namespace ta::cli {
namespace {

namespace fs = std::filesystem;

// The %1 … %9 of a message (a plain scan: GCC 12 warns inside <regex> under the sanitizers).
std::multiset<std::string> Placeholders(const std::string& text) {
  // A multiset ignores order, as a translation may arrange the arguments differently, but counts
  // repeats: "%1 %1" does not match "%1". Writing the bound as i + 1 keeps the unsigned size of an
  // empty text from wrapping round.
  std::multiset<std::string> found;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9') found.insert(text.substr(i, 2));
  }
  return found;
}

// A message of a Qt .ts file, as lupdate writes one.
struct TsMessage {
  std::string context;
  std::string source;
  std::string translation;
};

std::string XmlUnescaped(std::string text) {
  const std::pair<std::string_view, std::string_view> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities) {
    for (std::size_t at = text.find(entity); at != std::string::npos;
         at = text.find(entity, at + character.size())) {
      text.replace(at, entity.size(), character);
    }
  }
  return text;
}

std::vector<TsMessage> ReadTsFile(const std::string& path) {
  std::ifstream in(path);
  const std::string xml((std::istreambuf_iterator<char>(in)), {});
  // The text of the element whose start tag begins at `at`.
  const auto text = [&](std::size_t at, std::string_view tag) {
    const std::size_t begin = xml.find('>', at) + 1;
    const std::size_t end = xml.find("</" + std::string(tag) + ">", begin);
    return XmlUnescaped(xml.substr(begin, end - begin));
  };
  std::vector<TsMessage> messages;
  std::string context;
  TsMessage message;
  for (std::size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at + 1)) {
    if (xml.compare(at, 6, "<name>") == 0) {
      context = text(at, "name");
    } else if (xml.compare(at, 8, "<source>") == 0) {
      message = {context, text(at, "source"), ""};
    } else if (xml.compare(at, 12, "<translation") == 0) {
      message.translation = text(at, "translation");
      messages.push_back(message);
    }
  }
  return messages;
}

// xgettext collects the messages of the code afresh, as the update target
// does, and ja.po must translate exactly those, each finished.
TEST(JapaneseCatalogue, EveryMessageOfTheCodeIsTranslatedAndNoneIsStale) {
  // The process id keeps test runs at the same time from writing to each other's file.
  const fs::path pot = fs::temp_directory_path() / ("tactl-" + std::to_string(::getpid()) + ".pot");
  const std::string command = std::string("cd '") + SOURCE_DIR + "' && '" + XGETTEXT + "' " +
                              XGETTEXT_ARGUMENTS + " --files-from='" + SOURCES_LIST +
                              "' --output='" + pot.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const test::PoFile code = test::ReadPoFile(pot.string());
  fs::remove(pot);
  const test::PoFile catalogue = test::ReadPoFile(JAPANESE_PO);
  ASSERT_GT(code.messages.size(), 100u);

  std::map<std::string, const test::PoMessage*> translated;
  // The map holds pointers into catalogue.messages, so catalogue must stay alive and unchanged
  // while the map is used.
  for (const test::PoMessage& message : catalogue.messages) translated[message.id] = &message;
  for (const test::PoMessage& message : code.messages) {
    const auto found = translated.find(message.id);
    if (found == translated.end()) {
      ADD_FAILURE() << "not in ja.po (build update_tactl_catalogue): " << message.id;
      continue;
    }
    EXPECT_FALSE(found->second->translation.empty()) << "untranslated: " << message.id;
    EXPECT_FALSE(found->second->fuzzy) << "fuzzy: " << message.id;
    EXPECT_EQ(Placeholders(found->second->translation), Placeholders(message.id)) << message.id;
    // Each match is taken out, so what is left after the loop has no message in the code.
    translated.erase(found);
  }
  for (const auto& [id, message] : translated) ADD_FAILURE() << "stale in ja.po: " << id;
  EXPECT_EQ(catalogue.obsolete, 0) << "ja.po keeps obsolete messages (#~)";
}

// A source moved into a subfolder keeps its messages only if xgettext still
// reads it: every file under the list's folders, of a kind the list takes
// from that folder, is on the list.
TEST(JapaneseCatalogue, XgettextReadsEveryFileOfItsFoldersSubfoldersIncluded) {
  std::set<std::string> listed;
  std::map<std::string, std::set<std::string>> kindsByFolder;  // "cli" → {".cpp", ".h"}
  std::ifstream in(SOURCES_LIST);
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    listed.insert(line);
    const fs::path path(line);
    kindsByFolder[path.begin()->string()].insert(path.extension().string());
  }
  ASSERT_TRUE(kindsByFolder.contains("cli")) << SOURCES_LIST;
  for (const auto& [folder, kinds] : kindsByFolder) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(SOURCE_DIR) / folder)) {
      const fs::path file = entry.path().lexically_relative(SOURCE_DIR);
      if (entry.is_regular_file() && kinds.contains(file.extension().string())) {
        EXPECT_TRUE(listed.contains(file.generic_string())) << "xgettext does not read " << file;
      }
    }
  }
}

// Whether `code` passes a text to Said() or MessageText(), a line break between them included.
bool MarksAMessage(const std::string& code) {
  for (const std::string_view marker : {"Said(", "MessageText("}) {
    for (std::size_t at = code.find(marker); at != std::string::npos;
         at = code.find(marker, at + 1)) {
      const std::size_t argument = code.find_first_not_of(" \n", at + marker.size());
      if (argument != std::string::npos && code[argument] == '"') return true;
    }
  }
  return false;
}

// A file moved into a folder the list does not read would lose its messages
// as silently: every source of the programs that marks one is on the list.
TEST(JapaneseCatalogue, EverySourceThatMarksAMessageIsOnXgettextsList) {
  std::set<std::string> listed;
  std::ifstream in(SOURCES_LIST);
  for (std::string line; std::getline(in, line);) listed.insert(line);
  int marking = 0;
  for (const auto& top : fs::directory_iterator(SOURCE_DIR)) {
    const std::string name = top.path().filename().string();
    if (!top.is_directory() || name.starts_with(".") || name.starts_with("build") ||
        name == "tests") {
      continue;
    }
    for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
      const fs::path file = entry.path().lexically_relative(SOURCE_DIR);
      const std::string kind = file.extension().string();
      if (!entry.is_regular_file() || (kind != ".cpp" && kind != ".h")) continue;
      std::ifstream source(entry.path());
      const std::string text((std::istreambuf_iterator<char>(source)), {});
      if (!MarksAMessage(text)) continue;
      ++marking;
      EXPECT_TRUE(listed.contains(file.generic_string()))
          << file << " marks messages that xgettext does not read";
    }
  }
  EXPECT_GT(marking, 5);
}

// tactl's lists read like the windows: every label, hint and window title it
// shows is, in Japanese, a text of the windows and, in English, that text's
// translation in the windows' own translations/ta_en.ts.
TEST(JapaneseCatalogue, SettingLabelsAreTheWindowsTextsInBothLanguages) {
  std::map<std::string, std::string> windowsEnglish;  // the windows' Japanese → English
  for (const TsMessage& message : ReadTsFile(ENGLISH_TRANSLATION)) {
    if (message.context == "DialogTemplate") windowsEnglish[message.source] = message.translation;
  }
  ASSERT_GT(windowsEnglish.size(), 50u) << ENGLISH_TRANSLATION;

  struct Shown {
    std::string what;
    std::function<std::string()> text;
  };
  std::vector<Shown> shown;
  for (const SettingRow& row : kSettings) {
    shown.push_back({std::string(row.name), [&row] { return SettingLabel(row); }});
    if (!SettingHint(row).empty()) {
      shown.push_back({std::string(row.name) + "'s hint", [&row] { return SettingHint(row); }});
    }
  }
  for (const SettingsWindow window : kSettingsWindows) {
    shown.push_back({"a window's title", [window] { return WindowTitle(window); }});
  }
  for (const auto& [what, text] : shown) {
    UseMessageLanguage(MessageLanguage::kEnglish);
    const std::string english = text();
    UseMessageLanguage(MessageLanguage::kJapanese);
    const std::string japanese = text();
    const auto found = windowsEnglish.find(japanese);
    if (found == windowsEnglish.end()) {
      ADD_FAILURE() << what << ": \"" << japanese << "\" is no text of the windows";
    } else {
      EXPECT_EQ(english, found->second) << what << ", the windows' \"" << japanese << "\"";
    }
  }
  UseMessageLanguage(MessageLanguage::kEnglish);
}

TEST(JapaneseCatalogue, TheBuiltCatalogueIsReadAndBadBytesGiveNone) {
  std::ifstream in(JAPANESE_MO, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  const MoCatalogue catalogue = MoCatalogue::Read(bytes);
  EXPECT_EQ(catalogue.Find("Phone Book"), "電話帳");
  EXPECT_EQ(catalogue.Find("no such message"), std::nullopt);
  EXPECT_EQ(catalogue.Find(""), std::nullopt) << "the header translates nothing";
  EXPECT_GT(catalogue.Size(), 100u);

  // The same catalogue written big-endian.
  std::vector<std::uint8_t> swapped = bytes;
  // Reads the header's string count and the offsets of the two string tables, low byte first, so
  // the built file must be little-endian for this test.
  const std::size_t count = bytes[8] | bytes[9] << 8 | bytes[10] << 16 | bytes[11] << 24;
  const std::size_t originals = bytes[12] | bytes[13] << 8 | bytes[14] << 16 | bytes[15] << 24;
  const std::size_t translations = bytes[16] | bytes[17] << 8 | bytes[18] << 16 | bytes[19] << 24;
  auto swapWord = [&](std::size_t at) {
    std::reverse(swapped.begin() + at, swapped.begin() + at + 4);
  };
  // The header is seven 4-byte words. Each table has a length and an offset per string, hence 2 *
  // count words in each. The strings are plain bytes and stay as they are.
  for (std::size_t at = 0; at < 28; at += 4) swapWord(at);
  for (std::size_t i = 0; i < 2 * count; ++i) {
    swapWord(originals + 4 * i);
    swapWord(translations + 4 * i);
  }
  EXPECT_EQ(MoCatalogue::Read(swapped).Find("Phone Book"), "電話帳");

  // 40 bytes hold the 28-byte header and 12 bytes more, so the count promises table entries that
  // are not there.
  EXPECT_EQ(MoCatalogue::Read(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 40)).Size(),
            0u)
      << "cut short";
  EXPECT_EQ(MoCatalogue::Read(std::vector<std::uint8_t>(100, 0x95)).Size(), 0u) << "no .mo";
  // Bytes 4 to 7 of the first table entry are the first string's offset. With 0xFF as the low byte
  // and 0x7F as the high one it is at least 0x7F0000FF, far past the end, and this one bad entry
  // is expected to leave the whole catalogue empty.
  std::vector<std::uint8_t> pointingOutside = bytes;
  pointingOutside[originals + 4] = 0xFF;
  pointingOutside[originals + 7] = 0x7F;
  EXPECT_EQ(MoCatalogue::Read(pointingOutside).Size(), 0u);
}

TEST(MessageLanguage, JapaneseWhenTheLocaleAsksForItEnglishOtherwise) {
  struct Case {
    std::map<std::string, std::string> environment;
    MessageLanguage language;
  };
  using L = MessageLanguage;
  // LC_ALL and LC_MESSAGES each outrank LANG. LANGUAGE is a list tried in order, in which a
  // language without messages here is passed over: "de:ja" gives Japanese. It counts for nothing
  // while the locale is C or unset.
  const Case cases[] = {
      {{}, L::kEnglish},
      {{{"LANG", "ja_JP.UTF-8"}}, L::kJapanese},
      {{{"LANG", "C"}}, L::kEnglish},
      {{{"LANG", "C.UTF-8"}}, L::kEnglish},
      {{{"LANG", "POSIX"}}, L::kEnglish},
      {{{"LANG", "en_US.UTF-8"}}, L::kEnglish},
      {{{"LANG", "de_DE.UTF-8"}}, L::kEnglish},
      {{{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, L::kEnglish},
      {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "ja_JP.eucJP"}}, L::kJapanese},
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ja:en"}}, L::kJapanese},
      {{{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", "en"}}, L::kEnglish},
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "de:ja"}}, L::kJapanese},
      {{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "de:fr"}}, L::kEnglish},
      // A script's C locale wins over the desktop's LANGUAGE, as in gettext.
      {{{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", "C"}, {"LANGUAGE", "ja"}}, L::kEnglish},
      {{{"LANGUAGE", "ja"}}, L::kEnglish},
  };
  for (const Case& c : cases) {
    // Behaves like getenv, with null for an unset name. The pointer refers to the string in
    // c.environment, which outlives the call.
    const auto variable = [&](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(ChooseMessageLanguage(variable), c.language)
        << ::testing::PrintToString(c.environment);
  }
}

// In Japanese, tactl's own messages, the link's and the base library's, and the system's errors.
TEST(MessageLanguage, EveryLayerSpeaksTheChosenLanguage) {
  UseMessageLanguage(MessageLanguage::kJapanese);
  EXPECT_EQ(Tr("phone book entry %1", 3), "電話帳 3 番");
  EXPECT_EQ(Said("%1 is not a regular file", {"/tmp/x"}), "/tmp/x は通常のファイルではありません");
  EXPECT_EQ(SystemErrorText(ENOENT), "ファイルまたはフォルダーがありません");
  EXPECT_EQ(ShownTextLanguage("正常切断"), TextLanguage::kJapanese);
  UseMessageLanguage(MessageLanguage::kEnglish);
  EXPECT_EQ(Tr("phone book entry %1", 3), "phone book entry 3");
  EXPECT_EQ(SystemErrorText(ENOENT), "No such file or directory");
  EXPECT_EQ(SubstituteArguments("%2 %1 %3 100%", {"a", "%1"}), "%1 a %3 100%");
}

}  // namespace
}  // namespace ta::cli
