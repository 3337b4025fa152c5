// The host's contract on the browser host over the stand-in page, in real
// time: the user's hand as the page takes it (FakePage's User* calls), each
// event handled at once, as a click on a page's control reaches the program.
// The same suite runs in Chromium on the real page (tests/web/).
#include <memory>

#include "desktop/web/dialog_window.h"
#include "desktop/web/program_host.h"
#include "tests/support/fake_page.h"
#include "tests/support/host_contract.h"

namespace ta::test {
namespace {

class FakePageDriver : public ContractDriver {
 public:
  ProgramHost& Host() override { return host_; }

  void Click(DialogWindow& window, int id) override {
    page_.UserClick(Handle(window), id);
    host_.HandlePageEvents();
  }
  void Type(DialogWindow& window, int id, std::string_view text) override {
    page_.UserType(Handle(window), id, text);
  }
  void Press(DialogWindow& window, Key key) override {
    switch (key) {
      case Key::kEnter:
        page_.UserPressEnter(Handle(window));
        break;
      case Key::kEscape:
        page_.UserPressEscape(Handle(window));
        break;
      case Key::kHelp:
        page_.UserPressHelp(Handle(window));
        break;
    }
    host_.HandlePageEvents();
  }
  void PressCloseBox(DialogWindow& window) override {
    page_.UserCloseBox(Handle(window));
    host_.HandlePageEvents();
  }
  void ChooseLastMenuEntry(DialogWindow& window) override {
    const auto& menu = page_.At(Handle(window)).menu;
    ASSERT_FALSE(menu.empty());
    page_.UserChooseMenuEntry(Handle(window), menu.back().second);
    host_.HandlePageEvents();
  }
  // A timer of the host looks for the box while it is up, as the user would.
  void OnNextMessage(std::function<bool()> closeWhen) override {
    poller_.reset();
    if (!closeWhen) return;
    poller_ = host_.MakeTimer([this, closeWhen] {
      const int box = page_.Innermost();
      if (!box || !page_.At(box).box || !closeWhen()) return;
      poller_->Stop();
      page_.UserCloseBox(box);
    });
    poller_->Start(std::chrono::milliseconds(5));
  }

 private:
  static int Handle(DialogWindow& window) {
    return dynamic_cast<WebDialogWindow&>(window).Handle();
  }

  FakePage page_;
  WebProgramHost host_{"contract", page_, std::make_shared<SystemClock>()};
  std::unique_ptr<RepeatingTimer> poller_;
};

struct FakePageFactory {
  static std::unique_ptr<ContractDriver> Make() { return std::make_unique<FakePageDriver>(); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(WebFakePage, HostContract, FakePageFactory);

}  // namespace
}  // namespace ta::test
