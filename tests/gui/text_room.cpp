#include "tests/gui/text_room.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace ta::test {

namespace {

// A button's text as drawn: "&&" shows one ampersand, a lone "&" marks the mnemonic.
QString WithoutMnemonic(const QString& text) {
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

// The lines written into the label, after its frame and indent.
TextRoom LabelRoom(const QLabel& label) {
  const QFontMetrics metrics = label.fontMetrics();
  const QStringList lines = label.text().split('\n');
  int widest = 0;
  for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
  // A framed label indents its text by half an "x" on its aligned side.
  int indent = std::max(label.indent(), 0);
  if (label.indent() < 0 && label.frameWidth() > 0 && !(label.alignment() & Qt::AlignHCenter)) {
    indent = metrics.horizontalAdvance(QLatin1Char('x')) / 2;
  }
  // A descender of the last line may touch the label's edge.
  const int height =
      (static_cast<int>(lines.size()) - 1) * metrics.lineSpacing() + metrics.ascent();
  return {label.text(), widest + indent + label.width() - label.contentsRect().width(), height};
}

}  // namespace

TextRoom RoomNeeded(const QWidget& control) {
  const QFontMetrics metrics = control.fontMetrics();
  if (const auto* label = qobject_cast<const QLabel*>(&control)) return LabelRoom(*label);
  if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
    // The bevel and a little air.
    return {button->text(), metrics.horizontalAdvance(WithoutMnemonic(button->text())) + 8};
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
    // With its check mark or radio dot.
    return {button->text(), button->sizeHint().width()};
  }
  if (const auto* box = qobject_cast<const QGroupBox*>(&control)) {
    return {box->title(), metrics.horizontalAdvance(box->title()) + 16};
  }
  return {};
}

}  // namespace ta::test
