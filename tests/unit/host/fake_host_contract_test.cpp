// The host's contract on the fake host that the windows' unit tests run on,
// so that what they prove of the dialogs holds on the real hosts too.
#include <memory>

#include "tests/support/fake_program_host.h"
#include "tests/support/host_contract.h"

namespace ta::test {
namespace {

class FakeDriver : public ContractDriver {
 public:
  ProgramHost& Host() override { return host_; }

  void Click(DialogWindow& window, int id) override { Fake(window).Click(id); }
  void Type(DialogWindow& window, int id, std::string_view text) override {
    Fake(window).Type(id, text);
  }
  void Press(DialogWindow& window, Key key) override {
    switch (key) {
      case Key::kEnter:
        return Fake(window).PressEnter();
      case Key::kEscape:
        return Fake(window).PressEscape();
      case Key::kHelp:
        return Fake(window).PressHelpKey();
    }
  }
  // The fake's Esc stands for the close box too: both are the logic's OnCancel.
  void PressCloseBox(DialogWindow& window) override { Fake(window).PressEscape(); }
  void ChooseLastMenuEntry(DialogWindow& window) override {
    FakeWindow& fake = Fake(window);
    ASSERT_FALSE(fake.MenuEntries().empty());
    fake.ChooseSystemCommand(fake.MenuEntries().back().second);
  }
  // While the box is up the script fires the timers, as time would pass.
  void OnNextMessage(std::function<bool()> closeWhen) override {
    host_.OnMessage([this, closeWhen](const FakeMessage& message) {
      host_.FireTimersUntil(
          [&] { return host_.MessageEndedFromOutside() || (closeWhen && closeWhen()); });
      return AnswerWhenClosed(message.buttons);
    });
  }

 private:
  static FakeWindow& Fake(DialogWindow& window) { return dynamic_cast<FakeWindow&>(window); }

  FakeProgramHost host_;
};

struct FakeHostFactory {
  static std::unique_ptr<ContractDriver> Make() { return std::make_unique<FakeDriver>(); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Fake, HostContract, FakeHostFactory);

}  // namespace
}  // namespace ta::test
