#include "tests/gui/update_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <algorithm>

#include "desktop/dialog_template.h"
#include "desktop/template_dialog.h"
#include "serial/channel.h"

namespace ta::test {

void UpdateAdapterTest::SetUp() {
  device_ = std::make_shared<sim::SimulatedSerialDevice>(clock_);
  SetSerialBackend(device_, clock_);
}

void UpdateAdapterTest::TearDown() {
  PortClose();
  UseSystemSerialBackend();
}

ModalUser::ModalUser() {
  timer_.setInterval(5);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
  timer_.start();
}

ModalUser& ModalUser::OnDialog(int resourceId, Action action) {
  steps_.push_back({[resourceId](QWidget* window) {
                      auto* dialog = dynamic_cast<TemplateDialog*>(window);
                      return dialog && dialog->ResourceId() == resourceId;
                    },
                    std::move(action)});
  return *this;
}

ModalUser& ModalUser::OnMessage(std::function<void(QMessageBox*)> action) {
  steps_.push_back({[](QWidget* window) { return qobject_cast<QMessageBox*>(window) != nullptr; },
                    [action = std::move(action)](QWidget* window) {
                      action(qobject_cast<QMessageBox*>(window));
                    }});
  return *this;
}

ModalUser& ModalUser::Answer(QMessageBox::StandardButton button) {
  return OnMessage([this, button](QMessageBox* box) {
    messages_.push_back(box->text());
    QAbstractButton* pressed = box->button(button);
    ASSERT_NE(pressed, nullptr) << "no such button on: " << box->text().toStdString();
    pressed->click();
  });
}

void ModalUser::Look() {
  // Re-entered from the modal loops an action opens; each step runs once.
  if (steps_.empty()) return;
  QWidget* window = QApplication::activeModalWidget();
  if (!window || !window->isVisible() || !steps_.front().matches(window)) return;
  // A window whose last action is still running would not take a user's input yet.
  if (std::find(busy_.begin(), busy_.end(), window) != busy_.end()) return;
  Step step = std::move(steps_.front());
  steps_.pop_front();
  // Qt does not fire a timer again while its own handler runs; a restarted timer
  // keeps looking from inside the modal loops the action opens.
  timer_.start();
  busy_.push_back(window);
  step.action(window);
  busy_.pop_back();
}

void Click(QWidget* dialog, int id) {
  auto* button = qobject_cast<QAbstractButton*>(FindControl(dialog, id));
  ASSERT_NE(button, nullptr) << "no button " << id;
  button->click();
}

void PressCancel(QWidget* dialog) {
  Click(dialog, kIdCancel);
}

}  // namespace ta::test
