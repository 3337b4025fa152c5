// Settings as users type them: tactl set's KEY=VALUE, the units show prints,
// the names of tactl 1.0.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "cli/failure.h"
#include "cli/old_setting_names.h"
#include "cli/printable_text.h"
#include "cli/setting_assignments.h"
#include "cli/setting_values.h"

namespace ta::cli {
namespace {

// A typed number may carry its unit, glued on or after a space, and outer spaces are dropped, so
// "5 min", "5min" and " 5 " all give 5. The number must still be whole, in range and on the row's
// step: 25 is refused for add-link-sampling although 20 is accepted.
TEST(SettingValues, TypedValuesAreCheckedAgainstTheTable) {
  struct Case {
    const char* name;
    const char* typed;
    std::optional<SettingValue> value;  // nothing: refused
  };
  // The two helpers spell out the type held, std::int64_t or std::string. An address is therefore
  // expected as text, and "0312345678" keeps its leading zero.
  const auto number = [](std::int64_t n) { return SettingValue(n); };
  const auto text = [](const char* t) { return SettingValue(std::string(t)); };
  // Several rows sit in pairs on either side of a limit: 10 and 11 minutes, or 19 and 20 digits of
  // own-subaddress. An empty value is a refusal for a number but a valid empty text for
  // own-address.
  const Case cases[] = {
      {"no-traffic-timeout", "0", number(0)},
      {"no-traffic-timeout", "10", number(10)},
      {"no-traffic-timeout", "5 min", number(5)},
      {"no-traffic-timeout", "5min", number(5)},
      {"no-traffic-timeout", " 5 ", number(5)},
      {"no-traffic-timeout", "5 h", {}},
      {"no-traffic-timeout", "5 5", {}},
      {"no-traffic-timeout", "5.5", {}},
      {"no-traffic-timeout", "11", {}},
      {"no-traffic-timeout", "-1", {}},
      {"no-traffic-timeout", "5a", {}},
      {"no-traffic-timeout", "", {}},
      {"no-traffic-timeout", "min", {}},
      {"forced-disconnect-timer", "10h", number(10)},
      {"add-link-sampling", "20 s", number(20)},
      {"add-link-sampling", "25", {}},
      {"add-link-sampling", "0", {}},
      {"add-link-sampling", "70", {}},
      {"add-link-threshold", "70 %", number(70)},
      {"add-link-threshold", "70%", number(70)},
      {"add-link-threshold", "50", {}},
      {"drop-link-threshold", "40", number(40)},
      {"drop-link-threshold", "50", {}},
      {"er-signal", "during-calls", text("during-calls")},
      {"er-signal", "2", {}},
      {"call-discrimination", "free-callback-only", text("free-callback-only")},
      {"global-incoming", "accept", text("accept")},
      {"global-incoming", "on", {}},
      {"throughput-bod", "On", {}},
      {"own-address", "0312345678", text("0312345678")},
      {"own-address", "", text("")},
      {"own-address", "11111111111111111111111111111111", text("11111111111111111111111111111111")},
      {"own-address", "03/1234", {}},
      {"own-subaddress", "12345678901234567890", {}},
      {"own-subaddress", "1234567890123456789", text("1234567890123456789")},
  };
  for (const Case& c : cases) {
    const SettingRow* row = FindSetting(c.name);
    // Fatal, because the row is dereferenced below: a name missing from the settings table ends
    // the test here.
    ASSERT_NE(row, nullptr) << c.name;
    std::string problem;
    EXPECT_EQ(ParseSettingValue(*row, c.typed, problem), c.value) << c.name << "=" << c.typed;
    // Value and problem exclude each other: a refusal has to leave a reason and an accepted value
    // has to leave the string empty. The string is declared inside the loop so that one row's
    // reason cannot pass for the next one's.
    EXPECT_EQ(problem.empty(), c.value.has_value()) << c.name << "=" << c.typed << ": " << problem;
  }
}

// What a refusal says, as the terminal shows it.
TEST(SettingValues, TheProblemSaysWhatWouldFit) {
  // The last two fields are std::string because one row builds its input of 500000 nines, and the
  // excerpt expected for it, at run time.
  struct Case {
    const char* name;
    std::string typed;
    std::string told;
  };
  const Case cases[] = {
      {"own-address", "0312/5", "holds the separator \"/\"; only digits are allowed"},
      {"no-traffic-timeout", "5 h", "\"5 h\": the unit is min, not h"},
      {"add-link-sampling", "25 s", "25 is outside 10 to 60 s in steps of 10"},
      {"caller-id", "permitted", "must be withhold, send or as-contracted"},
      // Beyond ASCII a character is named whole, never by one of its bytes.
      {"own-address", "０３",
       "holds the full-width digit \"０\" (U+FF10); type the digit 0 instead"},
      {"own-address", "03９",
       "holds the full-width digit \"９\" (U+FF19); type the digit 9 instead"},
      {"own-subaddress", "1ー2", "only digits are allowed, not \"ー\" (U+30FC)"},
      {"own-address", "03\xEF", "only digits are allowed, not \"\\xEF\""},
      // Quoted input: cut short when long, escaped whole when it would move the text.
      {"no-traffic-timeout", std::string(500000, '9'),
       "\"" + std::string(kExcerptCharacters, '9') + "…\" is not a whole number; 0 to 10 min"},
      {"no-traffic-timeout", "5\n1", "\"5\\n1\" is not a whole number; 0 to 10 min"},
      {"no-traffic-timeout",
       "\xE2\x80\xAE"
       "5",
       "\"\\u202E5\" is not a whole number; 0 to 10 min"},
  };
  for (const Case& c : cases) {
    std::string problem;
    // What is tested is whether a value came back, not which one, so an accepted 0 would fail here
    // too.
    EXPECT_FALSE(ParseSettingValue(Setting(c.name), c.typed, problem)) << c.told;
    // The comparison is made on what ShownMessage returns, so the rows pin the wording and the
    // escaping together, as with the lone byte that appears as \xEF.
    EXPECT_EQ(ShownMessage(problem), c.told);
  }
}

// A value given under an old name is refused in that name's own words, and
// the note for an old word says it is the word that is old.
TEST(SettingValues, OldNamesAreRefusedAndNotedInTheirOwnWords) {
  struct Case {
    const char* argument;
    const char* told;
  };
  // The two renamed on/off settings explain both of their words, since a plain change of name
  // would not tell the user which new word to type. The last row uses a name that is still
  // current, so its refusal carries no remark about renaming.
  const Case refused[] = {
      {"subaddress-check=yes",
       "subaddress-check: must be on or off; subaddress-check is accept-without-subaddress now, "
       "with its meaning inverted: subaddress-check=on is accept-without-subaddress=off, "
       "subaddress-check=off is accept-without-subaddress=on"},
      {"global-check=yes",
       "global-check: must be on or off; global-check is global-incoming now: global-check=on is "
       "global-incoming=refuse, global-check=off is global-incoming=accept"},
      {"no-traffic-minutes=x",
       "no-traffic-minutes: \"x\" is not a whole number; 0 to 10 min (no-traffic-minutes is "
       "no-traffic-timeout now)"},
      {"caller-id=yes", "caller-id: must be withhold, send or as-contracted"},
  };
  for (const Case& c : refused) {
    std::vector<std::string> notes;
    try {
      ParseAssignments({c.argument}, notes);
      // Reached only when no Failure was thrown. Without it, an argument accepted by mistake would
      // skip the catch block and the row would pass unchecked.
      ADD_FAILURE() << c.argument << ": accepted";
    } catch (const Failure& failure) {
      EXPECT_EQ(ShownMessage(failure.Message()), c.told);
    }
  }
  // In the first row the name is current and only the word forbid is old; in the second the word
  // on is current and only the name is old. The note has to blame the right half.
  const Case noted[] = {
      {"caller-id=forbid",
       "caller-id=forbid is caller-id=withhold now; the old word is accepted until the next "
       "release"},
      {"bod=on",
       "bod=on is throughput-bod=on now; the old name is accepted until the next release"},
  };
  for (const Case& c : noted) {
    std::vector<std::string> notes;
    ParseAssignments({c.argument}, notes);
    // One old spelling gives exactly one note. The check is fatal because the next line reads the
    // first element.
    ASSERT_EQ(notes.size(), 1u) << c.argument;
    EXPECT_EQ(ShownMessage(notes[0]), c.told);
  }
}

// Every old name and word means what it meant: the same operands reach the adapter.
TEST(SettingValues, OldNamesAndWordsBecomeTodaysWithTheSameMeaning) {
  struct Case {
    const char* old;
    const char* today;
  };
  // Some rows change only the name (bod=on), some only the word (caller-id=forbid), some both
  // (er-mode=during-call). The subaddress-check rows also swap on and off, so both directions are
  // listed.
  const Case cases[] = {
      {"subaddress-check=on", "accept-without-subaddress=off"},
      {"subaddress-check=off", "accept-without-subaddress=on"},
      {"global-check=on", "global-incoming=refuse"},
      {"global-check=off", "global-incoming=accept"},
      {"discrimination=callback-only", "call-discrimination=free-callback-only"},
      {"discrimination=normal-only", "call-discrimination=normal-calls-only"},
      {"discrimination=on", "call-discrimination=on"},
      {"caller-id=forbid", "caller-id=withhold"},
      {"caller-id=permit", "caller-id=send"},
      {"caller-id=subscription", "caller-id=as-contracted"},
      {"no-traffic-minutes=5", "no-traffic-timeout=5"},
      {"forced-disconnect-hours=2", "forced-disconnect-timer=2"},
      {"bod=on", "throughput-bod=on"},
      {"link-add-seconds=40", "add-link-sampling=40"},
      {"link-del-seconds=50", "drop-link-sampling=50"},
      {"link-add-percent=70", "add-link-threshold=70"},
      {"link-del-percent=30", "drop-link-threshold=30"},
      {"er-mode=during-call", "er-signal=during-calls"},
      {"er-mode=follow", "er-signal=follow"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> notes;
    const auto old = ParseAssignments({c.old}, notes);
    ASSERT_EQ(notes.size(), 1u) << c.old;
    // Only the presence of today's spelling is checked here, whatever the wording around it.
    EXPECT_NE(notes[0].find(c.today), std::string::npos) << notes[0];
    // A separate list, so that a note wrongly given for today's spelling is not hidden among those
    // for the old one.
    std::vector<std::string> none;
    const auto today = ParseAssignments({c.today}, none);
    EXPECT_TRUE(none.empty()) << c.today;
    ASSERT_EQ(old.size(), 1u);
    // This compares pointers: both spellings must lead to the same entry of the settings table,
    // not merely to one that looks alike.
    EXPECT_EQ(old[0].row, today[0].row) << c.old;
    EXPECT_EQ(old[0].value, today[0].value) << c.old;
    // Both start from the same defaults and receive one value each. Comparing the whole structures
    // also catches a value that lands in the wrong field.
    AdapterSettings fromOld, fromToday;
    PutValue(*old[0].row, old[0].value, fromOld);
    PutValue(*today[0].row, today[0].value, fromToday);
    EXPECT_EQ(fromOld, fromToday) << c.old;
  }
  // The adapter's operands, which the old words named in its own sense.
  std::vector<std::string> notes;
  // The loop above would still pass if both spellings were turned round alike, so the operands are
  // pinned here as plain numbers, with both assignments put into one structure.
  AdapterSettings settings;
  for (const auto& a : ParseAssignments({"subaddress-check=on", "global-check=off"}, notes)) {
    PutValue(*a.row, a.value, settings);
  }
  // subaddress-check=on becomes accept-without-subaddress=off, which leaves the adapter's "check
  // off" operand at 0; global-check=off becomes global-incoming=accept, which sets its operand to
  // 1.
  EXPECT_EQ(settings.subaddressCheckOff, 0);
  EXPECT_EQ(settings.globalCheckOff, 1);
}

// No serial backend is set up in this test, so the refusals have to come from parsing alone.
TEST(SettingValues, BadArgumentsAreRefusedBeforeAnythingIsSent) {
  // A setting given twice is refused even when one of the two uses its old name, as with
  // throughput-bod=on and bod=off. In the last row a good first argument does not save the list
  // from a bad second one.
  const std::vector<std::vector<std::string>> bad = {
      {"no-traffic-timeout"},
      {"colour=red"},
      {"no-traffic-timeout=11"},
      {"throughput-bod=yes"},
      {"throughput-bod=on", "throughput-bod=off"},
      {"throughput-bod=on", "bod=off"},
      {"own-address=03-1234"},
      {"add-link-threshold=55"},
      {"no-traffic-timeout=5", "er-signal=x"},
  };
  for (const auto& arguments : bad) {
    std::vector<std::string> notes;
    EXPECT_THROW(ParseAssignments(arguments, notes), Failure) << arguments.back();
  }
}

TEST(SettingValues, TheHelpListsEveryKeyInRowsThatFit) {
  const std::string help = SettingsHelp();
  for (const SettingRow& row : kSettings) {
    // The blanks on both sides keep a name that is merely part of a longer word from counting as
    // listed.
    EXPECT_NE(help.find("  " + std::string(row.name) + " "), std::string::npos) << row.name;
  }
  std::size_t start = 0;
  while (start < help.size()) {
    // Each pass looks for the newline that closes the row, so the help text has to end with one.
    const std::size_t end = help.find('\n', start);
    // The length is counted in bytes without the newline: 79 fits, 80 does not.
    EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
    start = end + 1;
  }
}

// The bash completion offers today's names, and for each of them values that set accepts.
TEST(SettingValues, TheCompletionOffersEveryNameAndItsValues) {
  std::ifstream in(COMPLETION_PATH);
  // The extra parentheses around the first argument keep this from being read as a function
  // declaration. If the script cannot be opened the string is empty, and the test stops at the
  // first search below.
  const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto words = [](const std::string& text) {
    std::istringstream stream(text);
    return std::vector<std::string>(std::istream_iterator<std::string>(stream), {});
  };
  const std::string listStart = "_tactl_settings=\"";
  const std::size_t list = script.find(listStart);
  ASSERT_NE(list, std::string::npos);
  // The search starts behind listStart, which includes the opening quote; otherwise it would find
  // that quote instead of the closing one.
  const std::size_t listEnd = script.find('"', list + listStart.size());
  const std::vector<std::string> names =
      words(script.substr(list + listStart.size(), listEnd - list - listStart.size()));
  std::set<std::string> expected;
  for (const SettingRow& row : kSettings) expected.insert(std::string(row.name));
  // Compared as sets, so the script may list the names in its own order, but a missing or surplus
  // name fails.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);

  // "        a|b) echo "off on" ;;": the values offered for a and b.
  std::map<std::string, std::vector<std::string>> offered;
  // If the function is missing, substr throws and the test fails. Reading stops at the line that
  // is just a closing brace, so later parts of the script are not taken for values.
  std::istringstream lines(script.substr(script.find("_tactl_words()")));
  for (std::string line; std::getline(lines, line) && line != "}";) {
    const std::size_t pattern = line.find_first_not_of(' ');
    const std::size_t close = line.find(") echo \"");
    if (pattern == std::string::npos || close == std::string::npos) continue;
    // The 8 is the length of the text searched for above, from the parenthesis to the opening
    // quote. In the sample line the parenthesis is at 11, so the values run from 19 up to the
    // quote at 25: "off on".
    const std::size_t valuesStart = close + 8;
    const auto values = words(line.substr(valuesStart, line.find('"', valuesStart) - valuesStart));
    std::istringstream keys(line.substr(pattern, close - pattern));
    for (std::string key; std::getline(keys, key, '|');) offered[key] = values;
  }
  for (const SettingRow& row : kSettings) {
    // Digit settings have no list of values to offer; their names were already checked above.
    if (row.kind == ValueKind::kDigits) continue;
    const auto found = offered.find(std::string(row.name));
    ASSERT_NE(found, offered.end()) << row.name;
    std::vector<std::string> accepted;
    if (row.kind == ValueKind::kWord) {
      for (int i = 0; i < row.WordCount(); ++i) accepted.emplace_back(row.words[i]);
    } else {
      // Both ends are included: 10 to 60 in steps of 10 gives six numbers. The step must be
      // positive for the loop to end.
      for (std::int64_t n = row.minimum; n <= row.maximum; n += row.step) {
        accepted.push_back(std::to_string(n));
      }
    }
    // These are vectors, so the script must offer the values in the table's order, and numbers
    // without their unit.
    EXPECT_EQ(found->second, accepted) << row.name;
  }
}

}  // namespace
}  // namespace ta::cli
