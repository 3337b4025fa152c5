// The COM1 … COM9 choice over a dialog window: opened on g_portName's digit,
// the chosen digit put back in its place only; the about entry's command.
#include <gtest/gtest.h>

#include "desktop/host/dialog_logic.h"
#include "desktop/shell/about_entry.h"
#include "desktop/shell/port_choice.h"
#include "desktop/shell/port_globals.h"
#include "tests/support/fake_program_host.h"

namespace ta {
namespace {

// Runs the port choice dialog over a fake host and compares the selected button and g_portName
// before and after. A test sets the name, registers with OnDialog what the user does in window
// 200, and calls DoModal, during which that handler runs. Opening the window selects a button from
// the name, and OK writes the choice back into it. The name is a global shared between tests, so
// the port tests set it first.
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

class PortChoiceLogic : public DialogLogic {
 public:
  explicit PortChoiceLogic(DialogHost& host)
      : DialogLogic(host, PortChoiceTemplate(200, "test", "choose")) {}
  void OnInitDialog() override { ShowPortOfName(*Window()); }
  void OnOK() override {
    // The choice is read from the window's buttons, so it is taken before the base handler runs.
    TakeChosenPort(*Window());
    DialogLogic::OnOK();
  }
};

TEST(PortChoice, OpensOnTheNamesDigitAndPutsTheChoiceInItsPlace) {
  struct Case {
    const char* name;
    int shown;
    int clicked;  // 0: none
    const char* after;
  };
  // Button 1000 stands for digit 1, so clicking 1004 turns COM1 into COM5. The fourth character
  // alone is shown and replaced: COM10 opens on 1000 for its 1, and clicking 1002 gives COM30 with
  // the 0 kept. COMX has no digit there and opens on the first button.
  const Case cases[] =
      {
          {"COM1", 1000, 1004, "COM5"},  {"COM9", 1008, 0, "COM9"},
          {"COMX", 1000, 1001, "COM2"},  {"COM10", 1000, 1002, "COM30"},
          {"COM４", 1000, 1008, "COM9"},  // a full-width digit is one character
      };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_portName = c.name;
    test::FakeProgramHost host;
    int shown = -1;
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
  g_portName = "COM4";
  test::FakeProgramHost host;
  host.OnDialog(200, [](test::FakeWindow& window) {
    window.Click(kIdPortFirst + 6);
    window.Click(kIdCancel);
  });
  PortChoiceLogic logic(host);
  EXPECT_EQ(logic.DoModal(), kIdCancel);
  EXPECT_EQ(g_portName, "COM4");

  // A window where nothing is selected keeps the name as it is.
  test::FakeProgramHost other;
  other.OnDialog(200, [](test::FakeWindow& window) {
    // The name is still COM4, so this is the button selected on opening, and clearing it leaves
    // none.
    window.CheckItem(kIdPortFirst + 3, false);
    TakeChosenPort(window);
    window.EndDialog(kIdOk);
  });
  PortChoiceLogic again(other);
  again.DoModal();
  EXPECT_EQ(g_portName, "COM4");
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
  // The low four bits do not count: setting them still matches, while adding 0x10 changes a higher
  // bit and must not.
  EXPECT_TRUE(IsAboutCommand(kIdmAboutBox | 0xF));
  EXPECT_FALSE(IsAboutCommand(0xF060));  // SC_CLOSE
  EXPECT_FALSE(IsAboutCommand(kIdmAboutBox + 0x10));
}

}  // namespace
}  // namespace ta
