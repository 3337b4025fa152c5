// Test support for taupdate's windows: the in-process simulated adapter behind
// the link with a manual clock, and a stand-in user that acts on modal windows
// as they come up (dialogs and message boxes run their own event loops).
#pragma once

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "serial/clock.h"
#include "sim/simulated_serial_device.h"

namespace ta::test {

class UpdateAdapterTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
  std::shared_ptr<sim::SimulatedSerialDevice> device_;
};

// Each step waits until its kind of window is the active modal one, then acts there.
class ModalUser {
 public:
  using Action = std::function<void(QWidget*)>;

  ModalUser();

  // When the dialog built from template `resourceId` is up.
  ModalUser& OnDialog(int resourceId, Action action);
  // When a message box is up.
  ModalUser& OnMessage(std::function<void(QMessageBox*)> action);
  // When a message box is up: notes its text and presses `button`.
  ModalUser& Answer(QMessageBox::StandardButton button);

  const std::vector<QString>& Messages() const { return messages_; }
  bool Done() const { return steps_.empty(); }

 private:
  struct Step {
    std::function<bool(QWidget*)> matches;
    Action action;
  };
  void Look();

  std::deque<Step> steps_;
  std::vector<QString> messages_;
  std::vector<QPointer<QWidget>> busy_;  // windows whose action is still running
  QTimer timer_;
};

void Click(QWidget* dialog, int id);
void PressCancel(QWidget* dialog);

}  // namespace ta::test
