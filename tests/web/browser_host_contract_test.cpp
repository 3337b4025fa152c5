// The host's contract in Chromium, on the real page (web_page.js) through the
// browser's bridge (browser_page.cpp): the user's hand is the page's own
// elements clicked and keys dispatched to them (contract_hand.js), each event
// then handled at once, as on the stand-in page (tests/unit/web). The page
// (host_contract.html) calls ta_run, and the suite's exit code comes back.
#include <emscripten.h>

#include <memory>

#include "desktop/web/browser_page.h"
#include "desktop/web/dialog_window.h"
#include "desktop/web/program_host.h"
#include "tests/support/host_contract.h"

// clang-format off
EM_JS(void, ta_hand_click, (int window, int id), { taHand.click(window, id); });
EM_JS(void, ta_hand_type, (int window, int id, const char* text, int size),
      { taHand.type(window, id, UTF8ToString(text, size)); });
EM_JS(void, ta_hand_press, (int window, const char* key), { taHand.press(window, UTF8ToString(key)); });
EM_JS(void, ta_hand_close_box, (int window), { taHand.closeBox(window); });
EM_JS(void, ta_hand_choose_last_menu_entry, (int window), { taHand.chooseLastMenuEntry(window); });
EM_JS(int, ta_hand_active_box, (), { return taHand.activeBox(); });
// clang-format on

namespace ta::test {
namespace {

class BrowserDriver : public ContractDriver {
 public:
  ProgramHost& Host() override { return host_; }

  void Click(DialogWindow& window, int id) override {
    ta_hand_click(Handle(window), id);
    host_.HandlePageEvents();
  }
  void Type(DialogWindow& window, int id, std::string_view text) override {
    ta_hand_type(Handle(window), id, text.data(), static_cast<int>(text.size()));
    host_.HandlePageEvents();
  }
  void Press(DialogWindow& window, Key key) override {
    ta_hand_press(Handle(window), key == Key::kEnter    ? "Enter"
                                  : key == Key::kEscape ? "Escape"
                                                        : "F1");
    host_.HandlePageEvents();
  }
  void PressCloseBox(DialogWindow& window) override {
    ta_hand_close_box(Handle(window));
    host_.HandlePageEvents();
  }
  void ChooseLastMenuEntry(DialogWindow& window) override {
    ta_hand_choose_last_menu_entry(Handle(window));
    host_.HandlePageEvents();
  }
  // A timer of the host looks for the box while it is up, as the user would.
  void OnNextMessage(std::function<bool()> closeWhen) override {
    poller_.reset();
    if (!closeWhen) return;
    poller_ = host_.MakeTimer([this, closeWhen] {
      const int box = ta_hand_active_box();
      if (!box || !closeWhen()) return;
      poller_->Stop();
      ta_hand_close_box(box);
    });
    poller_->Start(std::chrono::milliseconds(5));
  }

 private:
  static int Handle(DialogWindow& window) {
    return dynamic_cast<WebDialogWindow&>(window).Handle();
  }

  BrowserPage page_;
  WebProgramHost host_{"contract", page_, std::make_shared<SystemClock>()};
  std::unique_ptr<RepeatingTimer> poller_;
};

struct BrowserFactory {
  static std::unique_ptr<ContractDriver> Make() { return std::make_unique<BrowserDriver>(); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(WebBrowser, HostContract, BrowserFactory);

}  // namespace
}  // namespace ta::test

extern "C" EMSCRIPTEN_KEEPALIVE int ta_run(int) {
  int argc = 1;
  char name[] = "browser_host_contract_tests";
  char* argv[] = {name, nullptr};
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
