// The host's contract on the Qt host: its dialogs driven as a user would, by
// clicks, keys and the close box of real widgets (offscreen).
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <memory>

#include "desktop/qt/dialog_window.h"
#include "desktop/qt/program_host.h"
#include "tests/support/host_contract.h"

namespace ta::test {
namespace {

class QtDriver : public ContractDriver {
 public:
  ProgramHost& Host() override { return host_; }

  void Click(DialogWindow& window, int id) override {
    auto* button = Dialog(window).ControlAs<QAbstractButton>(id);
    ASSERT_NE(button, nullptr) << id;
    button->click();
  }
  void Type(DialogWindow& window, int id, std::string_view text) override {
    QWidget* edit = Dialog(window).Control(id);
    ASSERT_NE(edit, nullptr) << id;
    QTest::keyClicks(edit, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }
  void Press(DialogWindow& window, Key key) override {
    QWidget* dialog = &Dialog(window);
    if (key == Key::kHelp) {
      // A shortcut reaches the active window only.
      QApplication::setActiveWindow(dialog);
      QTest::keyClick(dialog, Qt::Key_F1);
      return;
    }
    // To the control with the focus, which passes what it does not take on.
    QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyClick(target, key == Key::kEnter ? Qt::Key_Return : Qt::Key_Escape);
  }
  void PressCloseBox(DialogWindow& window) override { Dialog(window).close(); }
  void ChooseLastMenuEntry(DialogWindow& window) override {
    const QList<QAction*> actions = Dialog(window).actions();
    ASSERT_FALSE(actions.isEmpty());
    actions.back()->trigger();
  }
  void OnNextMessage(std::function<bool()> closeWhen) override {
    poller_.reset();
    if (!closeWhen) return;
    poller_ = std::make_unique<QTimer>();
    QObject::connect(poller_.get(), &QTimer::timeout, [this, closeWhen] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !closeWhen()) return;
      poller_->stop();
      box->close();  // as its close box does
    });
    poller_->start(5);
  }

 private:
  static TemplateDialog& Dialog(DialogWindow& window) {
    return dynamic_cast<TemplateDialog&>(window);
  }

  QtProgramHost host_;
  std::unique_ptr<QTimer> poller_;
};

struct QtHostFactory {
  static std::unique_ptr<ContractDriver> Make() { return std::make_unique<QtDriver>(); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Qt, HostContract, QtHostFactory);

}  // namespace
}  // namespace ta::test
