// Every window of both programs as built from its template: the template's
// proportions kept, and every text shown whole on the lines it was written
// for (no word wrapped off alone, nothing cut).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <functional>

#include "config_app/config_templates.h"
#include "desktop/template_dialog.h"
#include "update_app/update_templates.h"

namespace ta {
namespace {

struct Window {
  const char* name;
  std::function<DialogTemplate()> make;
};

// taconfig's seven windows and taupdate's four.
const Window kWindows[] = {
    {"taconfig port select", PortSelectTemplate},
    {"taconfig notice", ConfigNoticeTemplate},
    {"taconfig main", ConfigMainTemplate},
    {"taconfig about", AboutTemplate},
    {"taconfig call settings", CallSettingsTemplate},
    {"taconfig phone book", PhoneBookTemplate},
    {"taconfig detail settings", DetailSettingsTemplate},
    {"taupdate main", UpdateMainTemplate},
    {"taupdate about", UpdateAboutTemplate},
    {"taupdate notice", UpdateNoticeTemplate},
    {"taupdate progress", UpdateProgressTemplate},
};

// Whole pixels cannot meet every template's width:height exactly.
constexpr double kAspectTolerance = 0.02;

TEST(WindowLayout, EveryWindowKeepsTheProportionsOfItsTemplate) {
  for (const Window& window : kWindows) {
    const DialogTemplate layout = window.make();
    const TemplateDialog dialog(layout);
    const double templateAspect = static_cast<double>(layout.width) / layout.height;
    const double aspect = static_cast<double>(dialog.width()) / dialog.height();
    EXPECT_NEAR(aspect / templateAspect, 1.0, kAspectTolerance)
        << window.name << ": " << dialog.width() << "x" << dialog.height() << " for a template of "
        << layout.width << "x" << layout.height;
  }
}

// The label's text as it is drawn: the lines written into it, after its frame and indent.
int LabelWidthNeeded(const QLabel& label) {
  const QFontMetrics metrics = label.fontMetrics();
  int widest = 0;
  for (const QString& line : label.text().split('\n')) {
    widest = std::max(widest, metrics.horizontalAdvance(line));
  }
  // A framed label indents its text by half an "x" on its aligned side.
  int indent = std::max(label.indent(), 0);
  if (label.indent() < 0 && label.frameWidth() > 0 && !(label.alignment() & Qt::AlignHCenter)) {
    indent = metrics.horizontalAdvance(QLatin1Char('x')) / 2;
  }
  return widest + indent + label.width() - label.contentsRect().width();
}

// The width a control needs to show its text whole; `text` is set to that text.
int WidthNeeded(const QWidget& control, QString& text) {
  const QFontMetrics metrics = control.fontMetrics();
  if (const auto* label = qobject_cast<const QLabel*>(&control)) {
    text = label->text();
    return LabelWidthNeeded(*label);
  }
  if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
    text = button->text();
    return metrics.horizontalAdvance(text) + 8;  // the bevel and a little air
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
    text = button->text();
    return button->sizeHint().width();  // with its check mark or radio dot
  }
  if (const auto* box = qobject_cast<const QGroupBox*>(&control)) {
    text = box->title();
    return metrics.horizontalAdvance(text) + 16;
  }
  return 0;
}

TEST(WindowLayout, EveryTextFitsOnTheLinesItWasWrittenFor) {
  for (const Window& window : kWindows) {
    const TemplateDialog dialog(window.make());
    for (const QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      QString text;
      const int needed = WidthNeeded(*control, text);
      if (text.isEmpty()) continue;
      EXPECT_LE(needed, control->width()) << window.name << ": " << text.toStdString();
      if (qobject_cast<const QLabel*>(control)) {
        // Every line's characters stand inside the label; a descender may touch its edge.
        const QFontMetrics metrics = control->fontMetrics();
        const int lines = static_cast<int>(text.count('\n')) + 1;
        EXPECT_LE((lines - 1) * metrics.lineSpacing() + metrics.ascent(), control->height())
            << window.name << ": " << text.toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace ta
