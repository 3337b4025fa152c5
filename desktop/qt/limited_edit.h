// A one-line edit that limits what the user types: digits only if asked, and
// no more than the typing limit. Text set by the program is shown in full,
// even when it is longer than the limit.
#pragma once

#include <QLineEdit>

namespace ta {

class LimitedEdit : public QLineEdit {
 public:
  LimitedEdit(bool digitsOnly, int typingLimit, QWidget* parent = nullptr);

  // Shows `text` as it is, beyond the typing limit if need be.
  void SetValueText(const QString& text);

 private:
  void RestoreLimitOnceShortEnough();

  int typingLimit_;
};

}  // namespace ta
