// A stand-in user for the GUI tests of both programs: acts on modal windows
// as they come up (message boxes and dialogs run their own event loops), and
// the clicks and looks it takes, by control id.
#pragma once

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <vector>

class QWidget;

namespace ta::test {

// Acts on modal windows in turn: each step waits until its kind of window is
// the active modal one, then runs its action there.
class ModalDriver {
 public:
  using Action = std::function<void(QWidget*)>;

  ModalDriver();
  ~ModalDriver();

  // When the dialog built from template `resourceId` is the active modal window.
  ModalDriver& OnDialog(int resourceId, Action action);
  // When a message box is up: runs `action` there.
  ModalDriver& OnMessage(std::function<void(QMessageBox*)> action);
  // When a message box is up: notes its text and presses `button`.
  ModalDriver& AnswerMessage(QMessageBox::StandardButton button);

  // Texts of the message boxes answered, in order.
  const std::vector<QString>& Messages() const { return messages_; }
  // True once every step has run.
  bool Done() const { return steps_.empty(); }

 private:
  struct Step {
    std::function<bool(QWidget*)> matches;
    Action action;
  };
  void Tick();

  std::deque<Step> steps_;
  std::vector<QString> messages_;
  QTimer timer_;
  bool actionPending_ = false;
};

// Clicks the push button, check box or radio button with this id.
void Click(QWidget* dialog, int id);
// Text of the control with this id.
QString TextOf(QWidget* dialog, int id);
// Ends a template dialog with the Cancel button.
void PressCancel(QWidget* dialog);

}  // namespace ta::test
