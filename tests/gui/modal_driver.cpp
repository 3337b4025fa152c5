/*
 * Drives modal windows from a 5 ms timer while the test's own call is blocked in a modal event
 * loop. Registering a step appends a match test and an action to a queue. Each tick looks at the
 * front step alone, so steps run in the order they were added, and a step whose window never comes
 * up holds back those behind it. The free functions find controls by id and report a missing one
 * as a test failure.
 */
#include "tests/gui/modal_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "desktop/host/dialog_template.h"
#include "desktop/qt/dialog_window.h"

namespace ta::test {

ModalDriver::ModalDriver() {
  timer_.setInterval(5);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
  timer_.start();
}

ModalDriver::~ModalDriver() {
  timer_.stop();
}

ModalDriver& ModalDriver::OnDialog(int resourceId, Action action) {
  steps_.push_back({[resourceId](QWidget* window) {
                      auto* dialog = dynamic_cast<TemplateDialog*>(window);
                      return dialog && dialog->ResourceId() == resourceId;
                    },
                    std::move(action)});
  return *this;
}

ModalDriver& ModalDriver::OnMessage(std::function<void(QMessageBox*)> action) {
  steps_.push_back({[](QWidget* window) { return qobject_cast<QMessageBox*>(window) != nullptr; },
                    [action = std::move(action)](QWidget* window) {
                      action(qobject_cast<QMessageBox*>(window));
                    }});
  return *this;
}

ModalDriver& ModalDriver::AnswerMessage(QMessageBox::StandardButton button) {
  return OnMessage([this, button](QMessageBox* box) {
    // The text is noted before the click, because the click ends the box.
    messages_.push_back(box->text());
    QAbstractButton* pressed = box->button(button);
    ASSERT_NE(pressed, nullptr) << "no such button on: " << box->text().toStdString();
    pressed->click();
  });
}

void ModalDriver::Tick() {
  if (actionPending_ || steps_.empty()) return;
  QWidget* window = QApplication::activeModalWidget();
  if (!window || !window->isVisible() || !steps_.front().matches(window)) return;
  // Acted on from a timer of its own: a timer whose slot still runs does not
  // fire again, and the action may open modal loops in which later steps run.
  actionPending_ = true;
  QTimer::singleShot(0, window, [this, window, step = std::move(steps_.front())] {
    // Cleared before the action, not after it: the action may block in a nested modal loop, and
    // ticks must be able to start the next step there.
    actionPending_ = false;
    step.action(window);
  });
  // The step was moved into the lambda above, so only its emptied shell is removed here.
  steps_.pop_front();
}

void Click(QWidget* dialog, int id) {
  auto* button = qobject_cast<QAbstractButton*>(FindControl(dialog, id));
  ASSERT_NE(button, nullptr) << "no button " << id;
  button->click();
}

QString TextOf(QWidget* dialog, int id) {
  QWidget* control = FindControl(dialog, id);
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
  ADD_FAILURE() << "no text control " << id;
  return {};
}

void PressCancel(QWidget* dialog) {
  Click(dialog, kIdCancel);
}

}  // namespace ta::test
