// Port names and the COM1 … COM9 choice over a dialog window: opened on
// g_portName, the port chosen becoming g_portName whole; the about entry's command.
#include <gtest/gtest.h>

#include "desktop/host/dialog_logic.h"
#include "desktop/shell/about_entry.h"
#include "desktop/shell/port_choice.h"
#include "desktop/shell/port_globals.h"
#include "desktop/shell/port_name.h"
#include "tests/support/fake_program_host.h"

namespace ta {
namespace {

// Returns the control id of the selected port button, or -1 when none is selected. The loop goes
// through all the buttons instead of stopping at the first, so that a second selected one fails
// the test.
int CheckedPort(const DialogWindow& window) {
  int checked = -1;
  for (int choice = 0; choice < kPortChoices; ++choice) {
    if (window.IsItemChecked(kIdPortFirst + choice)) {
      EXPECT_EQ(checked, -1) << "two buttons selected";
      checked = kIdPortFirst + choice;
    }
  }
  return checked;
}

// The smallest dialog that holds the port choice: it shows g_portName when it opens and writes it
// back only on OK.
class PortChoiceLogic : public DialogLogic {
 public:
  explicit PortChoiceLogic(DialogHost& host)
      : DialogLogic(host, PortChoiceTemplate(200, "test", "choose")) {}
  void OnInitDialog() override { ShowPortOfName(*Window()); }
  void OnOK() override {
    // The buttons are read before the base class handles OK, while the window is still there to
    // ask.
    TakeChosenPort(*Window());
    DialogLogic::OnOK();
  }
};

// Length counts in characters, not bytes: "COＭ" takes five bytes in UTF-8 but is three characters,
// so it falls back to COM1. The number is whatever follows the third character, digit or not.
TEST(PortName, StoredValuesAndWhatTheWarningNames) {
  const std::pair<const char*, const char*> stored[] = {
      {"COM3", "COM3"}, {"COM12", "COM12"}, {"COMX", "COMX"}, {"COMＸ", "COMＸ"},
      {"COM", "COM1"},  {"COＭ", "COM1"},   {"", "COM1"},  // too short to hold a number
  };
  for (auto [value, used] : stored) EXPECT_EQ(PortNameFromSetting(value), used) << value;
  const std::pair<const char*, const char*> numbers[] = {
      {"COM7", "7"}, {"COM12", "12"}, {"COMX", "X"}, {"COMＸ", "Ｘ"}, {"ＣＯＭ３", "３"}};
  for (auto [name, number] : numbers) EXPECT_EQ(PortNumberText(name), number) << name;
}

// Names without a button give 0, the same as COM1, so the result alone cannot tell the two apart.
TEST(PortName, OnlyCom1ToCom9HaveAChoiceOfTheirOwn) {
  const std::pair<const char*, int> cases[] = {
      {"COM1", 0}, {"COM2", 1}, {"COM9", 8},  {"com3", 2},  {"COM12", 0}, {"COM10", 0},
      {"COM0", 0}, {"COMX", 0}, {"COM４", 0}, {"COM03", 0}, {"CO", 0},    {"/dev/ttyS1", 0}};
  for (auto [name, choice] : cases) EXPECT_EQ(PortChoiceOfName(name), choice) << name;
  for (int choice = 0; choice < kPortChoices; ++choice) {
    // Each choice turned into a name and back must give itself, which keeps the two functions in
    // step.
    EXPECT_EQ(PortChoiceOfName(PortNameOfChoice(choice)), choice);
  }
  EXPECT_EQ(PortNameOfChoice(8), "COM9");
}

TEST(PortChoice, OpensOnTheNamesPortAndTakesThePortChosenWhole) {
  struct Case {
    const char* name;
    int shown;
    int clicked;  // 0: none
    const char* after;
  };
  const Case cases[] = {
      {"COM1", 1000, 1004, "COM5"},
      {"COM9", 1008, 0, "COM9"},
      {"com3", 1002, 0, "COM3"},
      {"COMX", 1000, 1001, "COM2"},
      // A port the choice does not offer shows COM1, and OK uses what is shown.
      {"COM12", 1000, 0, "COM1"},
      {"COM12", 1000, 1001, "COM2"},
      {"COM10", 1000, 1002, "COM3"},
      {"COM４", 1000, 1008, "COM9"},  // a full-width digit is one character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_portName = c.name;
    test::FakeProgramHost host;
    int shown = -1;
    // The step runs inside DoModal, so the selection is noted before the click changes it and
    // compared after the test has left the dialog.
    host.OnDialog(200, [&](test::FakeWindow& window) {
      shown = CheckedPort(window);
      if (c.clicked) window.Click(c.clicked);
      EXPECT_EQ(CheckedPort(window), c.clicked ? c.clicked : c.shown);
      window.Click(kIdOk);
    });
    PortChoiceLogic logic(host);
    EXPECT_EQ(logic.DoModal(), kIdOk);
    EXPECT_TRUE(host.Done());
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(g_portName, c.after);
  }
}

TEST(PortChoice, CancelLeavesTheNameAndNoChoiceLeavesItToo) {
  g_portName = "COM12";  // one the choice does not offer
  test::FakeProgramHost host;
  host.OnDialog(200, [](test::FakeWindow& window) {
    // Selects COM7 and then cancels. OnOK does not run, so the selection never reaches g_portName.
    window.Click(kIdPortFirst + 6);
    window.Click(kIdCancel);
  });
  PortChoiceLogic logic(host);
  EXPECT_EQ(logic.DoModal(), kIdCancel);
  EXPECT_EQ(g_portName, "COM12");

  // A window where nothing is selected keeps the name as it is.
  test::FakeProgramHost other;
  other.OnDialog(200, [](test::FakeWindow& window) {
    // COM12 opens with COM1 selected, so that button is cleared to leave none. TakeChosenPort is
    // then called directly, and must not read the empty selection as the first port.
    window.CheckItem(CheckedPort(window), false);
    TakeChosenPort(window);
    window.EndDialog(kIdOk);
  });
  PortChoiceLogic again(other);
  again.DoModal();
  EXPECT_EQ(g_portName, "COM12");
}

TEST(AboutEntry, AddsItsEntryAndTakesItsCommandWhateverTheLowBits) {
  test::FakeProgramHost host;
  host.OnDialog(200, [](test::FakeWindow& window) {
    AddAboutEntry(window, "about");
    AddAboutEntry(window, "");  // no text, no entry
    ASSERT_EQ(window.MenuEntries().size(), 1u);
    EXPECT_EQ(window.MenuEntries()[0].first, "about");
    EXPECT_EQ(window.MenuEntries()[0].second, kIdmAboutBox);
    window.Click(kIdCancel);
  });
  PortChoiceLogic logic(host);
  logic.DoModal();
  EXPECT_TRUE(IsAboutCommand(kIdmAboutBox));
  // The system uses the low four bits of a system command itself, so they are ignored in the
  // comparison. Adding 0x10 changes a bit above them and makes a different command.
  EXPECT_TRUE(IsAboutCommand(kIdmAboutBox | 0xF));
  EXPECT_FALSE(IsAboutCommand(0xF060));  // SC_CLOSE
  EXPECT_FALSE(IsAboutCommand(kIdmAboutBox + 0x10));
}

}  // namespace
}  // namespace ta
