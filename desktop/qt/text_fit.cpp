/*
 * Measures a control with its current font, style and size, and tells whether its text fits.
 * ShowsWholeText picks the measure by the control's class, and ShrinkUntilWholeTextShows hands
 * that test to FittingPointSize as a callback. The test works on the live control, so each
 * candidate size is set on it before measuring.
 */
#include "desktop/qt/text_fit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace ta {

namespace {

// A push button's text may use its margins but not its frame; the mnemonic
// marker takes no room.
bool ButtonShowsWholeText(const QPushButton& button) {
  const int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
  QString shown = button.text();
  shown.remove(QLatin1Char('&'));
  // With a frame of 1 and a width of 50, a text of 48 pixels just fits (48 + 2 = 50) and one of 49
  // does not.
  return button.fontMetrics().horizontalAdvance(shown) + 2 * frame <= button.width();
}

// The title, where the style places it, must end within the box.
bool GroupBoxShowsWholeText(const QGroupBox& box) {
  if (box.title().isEmpty()) return true;
  QStyleOptionGroupBox option;
  option.initFrom(&box);
  option.text = box.title();
  option.textAlignment = box.alignment();
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  const QRect title =
      box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
  // QRect::right() is the last column inside the rectangle, so in a box 100 wide a title may end
  // at 99 but not at 100.
  return title.left() >= 0 && title.right() < box.width();
}

bool LabelShowsWholeText(const QLabel& label) {
  if (label.text().isEmpty()) return true;
  // A wrapped text adapts to the width it is given, so only the height it then needs can be too
  // large.
  if (label.wordWrap()) return label.heightForWidth(label.width()) <= label.height();
  return label.sizeHint().width() <= label.width();
}

}  // namespace

bool ShowsWholeText(const QWidget& control) {
  if (auto* label = qobject_cast<const QLabel*>(&control)) return LabelShowsWholeText(*label);
  if (auto* button = qobject_cast<const QPushButton*>(&control)) {
    return ButtonShowsWholeText(*button);
  }
  // The size hint counts the indicator and its spacing as well as the text.
  if (qobject_cast<const QCheckBox*>(&control) || qobject_cast<const QRadioButton*>(&control)) {
    return control.sizeHint().width() <= control.width();
  }
  if (auto* box = qobject_cast<const QGroupBox*>(&control)) return GroupBoxShowsWholeText(*box);
  return true;
}

void ShrinkUntilWholeTextShows(QWidget& control) {
  QFont font = control.font();
  FittingPointSize(font.pointSizeF(), [&](double pointSize) {
    // `font` keeps the size tried last, so the control's font is set again only when the size
    // changes.
    if (pointSize != font.pointSizeF()) {
      font.setPointSizeF(pointSize);
      control.setFont(font);
    }
    return ShowsWholeText(control);
  });
}

}  // namespace ta
