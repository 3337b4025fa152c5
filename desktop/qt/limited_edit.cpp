#include "desktop/qt/limited_edit.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <algorithm>

namespace ta {

namespace {

constexpr int kUnlimited = 32767;  // QLineEdit's own default

}  // namespace

LimitedEdit::LimitedEdit(bool digitsOnly, int typingLimit, QWidget* parent)
    : QLineEdit(parent), typingLimit_(typingLimit > 0 ? typingLimit : kUnlimited) {
  setMaxLength(typingLimit_);
  if (digitsOnly) {
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
  }
  connect(this, &QLineEdit::textEdited, this, [this] { RestoreLimitOnceShortEnough(); });
}

void LimitedEdit::SetValueText(const QString& text) {
  // QLineEdit cuts text to its maximum length, so widen it for a longer value.
  setMaxLength(std::max(typingLimit_, static_cast<int>(text.size())));
  setText(text);
}

void LimitedEdit::RestoreLimitOnceShortEnough() {
  if (maxLength() > typingLimit_ && text().size() <= typingLimit_) setMaxLength(typingLimit_);
}

}  // namespace ta
