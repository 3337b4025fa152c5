/*
 * Builds a Qt dialog from a template and serves it by control id. The constructor turns each
 * control into a child widget placed in pixels, and fits the texts once every geometry is known.
 * Showing passes through setVisible, which runs InitDialog the first time and keeps the window
 * closed if EndDialog was called there; steps held by RunWhenShown are then posted to the event
 * loop. The accessors look the widget up by id and cast it to the type they need, so an unknown id
 * or a control of another kind is ignored or reads as empty, false or -1.
 */
#include "desktop/qt/dialog_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "desktop/host/radio_group.h"
#include "desktop/qt/dialog_units.h"
#include "desktop/qt/limited_edit.h"
#include "desktop/qt/text_fit.h"
#include "desktop/qt/ui_font.h"

namespace ta {

namespace {

// Stores the template id on the widget itself, which lets FindControl work from a plain QWidget
// without the dialog's id map.
constexpr char kControlIdProperty[] = "taControlId";

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A template text in the language of the installed translation.
QString Translated(std::string_view text) {
  if (text.empty()) return {};
  // translate() takes a null-terminated string, which a string_view does not promise, hence the
  // copy.
  const std::string source(text);
  return QCoreApplication::translate(kTemplateTextContext, source.c_str());
}

Qt::Alignment HorizontalAlignment(unsigned style) {
  if (style & kAlignCenter) return Qt::AlignHCenter;
  if (style & kAlignRight) return Qt::AlignRight;
  return Qt::AlignLeft;
}

// The face the layout was drawn for set its kana narrower than Noto Sans CJK
// does, and English texts run longer than the Japanese ones they translate:
// a label whose text does not fit runs on into free space to its right
// (up to the next control on its line or the dialog's edge), and what still
// does not fit is set a little smaller rather than cut short.
void FitLabel(QWidget* label, int dialogRight) {
  const QRect own = label->geometry();
  std::vector<PixelRect> others;
  for (QObject* object : label->parentWidget()->children()) {
    auto* other = qobject_cast<QWidget*>(object);
    if (!other || other == label || qobject_cast<QGroupBox*>(other)) continue;
    const QRect rect = other->geometry();
    others.push_back({rect.x(), rect.y(), rect.width(), rect.height()});
  }
  // With the label at x 10 and 40 wide, the next control on its line at x 80 and the dialog 200
  // wide, the limit is 78 and the room 68. A 60 pixel text then widens the label to 60; a 90 pixel
  // one has to shrink.
  const int room =
      RoomOnItsLine({own.x(), own.y(), own.width(), own.height()}, others, dialogRight);
  QFont font = label->font();
  // The returned size is not needed: the callback sets each size it is asked about on the label,
  // and the last one asked is the one settled on.
  FittingPointSize(font.pointSizeF(), [&](double pointSize) {
    if (pointSize != font.pointSizeF()) {
      font.setPointSizeF(pointSize);
      label->setFont(font);
    }
    return label->sizeHint().width() <= room;
  });
  // The clamp needs its lower bound to be no greater than the upper one; RoomOnItsLine guarantees
  // that by never returning less than the label's own width.
  label->resize(std::clamp(label->sizeHint().width(), own.width(), room), own.height());
}

QLabel* MakeLabel(const ControlTemplate& control, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  const bool field = control.kind == ControlKind::kField;
  const Qt::Alignment vertical =
      (field || (control.style & kVCenter)) ? Qt::AlignVCenter : Qt::AlignTop;
  label->setAlignment(HorizontalAlignment(control.style) | vertical);
  // Wrapping is kept off for one-line texts, because FitLabel reads the size hint as the width of
  // the whole unwrapped line.
  label->setWordWrap(text.contains(QLatin1Char('\n')));
  if (field) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // Labels may overlap their neighbours once widened; clicks go to what lies beneath.
  if (!field) label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

}  // namespace

TemplateDialog::TemplateDialog(const DialogTemplate& dialogTemplate, QWidget* parent)
    : QDialog(parent), resourceId_(dialogTemplate.resourceId) {
  setWindowTitle(Translated(dialogTemplate.caption));
  if (dialogTemplate.style & kNoCloseBox) {
    // With CustomizeWindowHint only the hints listed apply, so the title bar comes without a close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  }
  // Set before the base units are measured and the children are made: all geometry derives from
  // this font, and the children inherit it.
  setFont(UiFont());
  const QSize baseUnits = DialogBaseUnits(font());

  QButtonGroup* radioGroup = nullptr;
  QWidget* previousTabStop = nullptr;
  std::vector<QWidget*> labels;
  std::vector<QWidget*> fixedWidths;
  const auto& controls = dialogTemplate.controls;
  for (std::size_t index = 0; index < controls.size(); ++index) {
    const ControlTemplate& control = controls[index];
    // The group stays current until another begins, so the radio buttons that follow join it in
    // MakeControl. The first radio button of a template always begins one, so the pointer is set
    // before it is used.
    if (BeginsRadioGroup(controls, index)) {
      radioGroup = new QButtonGroup(this);
      radioGroup->setExclusive(true);
    }
    QWidget* widget = MakeControl(control, radioGroup);
    // With base units of 8 by 16 pixels, a control at 10, 20 that is 50 wide and 14 high lands at
    // 20, 40 with 100 by 28 pixels.
    QRect geometry = DialogUnitsToPixels(control.rect, baseUnits);
    if (control.kind == ControlKind::kComboBox) {
      // The template's height is that of the open list; the closed box is one line high.
      geometry.setHeight(widget->sizeHint().height());
    }
    widget->setGeometry(geometry);
    // Judged by the translated text, since that is what is shown and its line breaks decide
    // whether a label may widen.
    const bool widens = WidensToItsText(control, Translated(control.text).toStdString());
    (widens ? labels : fixedWidths).push_back(widget);
    if (control.id != kNoControlId) {
      widget->setProperty(kControlIdProperty, control.id);
      // If an id occurs twice, the later control takes the entry. Controls without an id cannot be
      // reached through the accessors.
      controls_[control.id] = widget;
    }
    if (widget->focusPolicy() != Qt::NoFocus) {
      // The control can still be clicked into but Tab passes over it, so it is not taken as the
      // first tab stop below either.
      if (control.style & kNoTabStop) widget->setFocusPolicy(Qt::ClickFocus);
      if (previousTabStop) setTabOrder(previousTabStop, widget);
      if (!firstTabStop_ && (widget->focusPolicy() & Qt::TabFocus)) firstTabStop_ = widget;
      previousTabStop = widget;
    }
  }
  const QRect client =
      DialogUnitsToPixels(DialogRect{0, 0, dialogTemplate.width, dialogTemplate.height}, baseUnits);
  // Fitting waits until all controls are placed, as the room depends on the neighbours. Widening
  // leaves x, y and height alone, so the order of the labels does not matter.
  for (QWidget* label : labels) FitLabel(label, client.width());
  // A text in a control that keeps its width is set smaller rather than cut.
  for (QWidget* control : fixedWidths) ShrinkUntilWholeTextShows(*control);
  setFixedSize(client.size());
  if ((dialogTemplate.style & kCentred) && screen()) {
    // Uses the final size, so it has to follow setFixedSize: a 400 by 300 window gets its corner
    // 199 pixels left of and 149 above the centre of the work area.
    move(screen()->availableGeometry().center() - rect().center());
  }
}

// The dialog is the parent of every widget made here and deletes them with itself. `radioGroup` is
// used for radio buttons only and must not be null for them.
QWidget* TemplateDialog::MakeControl(const ControlTemplate& control, QButtonGroup* radioGroup) {
  const QString text = Translated(control.text);
  switch (control.kind) {
    case ControlKind::kPushButton: {
      auto* button = new QPushButton(text, this);
      if (control.style & kDefaultButton) button->setDefault(true);
      // accept and reject are virtual, so a subclass's override runs on the click.
      if (control.id == kIdOk) connect(button, &QPushButton::clicked, this, &QDialog::accept);
      if (control.id == kIdCancel) connect(button, &QPushButton::clicked, this, &QDialog::reject);
      return button;
    }
    case ControlKind::kStaticText:
    case ControlKind::kField:
      return MakeLabel(control, text, this);
    case ControlKind::kGroupBox: {
      auto* box = new QGroupBox(text, this);
      // Drawn behind the controls it frames, and never in their way.
      box->setAttribute(Qt::WA_TransparentForMouseEvents);
      box->setFocusPolicy(Qt::NoFocus);
      box->lower();
      return box;
    }
    case ControlKind::kEdit:
      return new LimitedEdit((control.style & kDigitsOnly) != 0, control.typingLimit, this);
    case ControlKind::kCheckBox:
      return new QCheckBox(text, this);
    case ControlKind::kRadioButton: {
      auto* radio = new QRadioButton(text, this);
      // Qt's automatic exclusion goes by parent, and all radio buttons here share the dialog;
      // exclusion is left to the QButtonGroup.
      radio->setAutoExclusive(false);
      radioGroup->addButton(radio);
      return radio;
    }
    case ControlKind::kComboBox: {
      auto* combo = new QComboBox(this);
      for (std::string_view item : control.items) combo->addItem(Translated(item));
      // Adding the first item to an empty combo box selects it, so the selection is cleared after
      // filling.
      combo->setCurrentIndex(-1);
      return combo;
    }
    case ControlKind::kProgressBar: {
      auto* bar = new QProgressBar(this);
      bar->setTextVisible(false);
      return bar;
    }
  }
  // A kind that no case handles still yields a widget, because the constructor uses the result
  // without a null check.
  return new QWidget(this);
}

void TemplateDialog::setVisible(bool visible) {
  // Initialising comes before the base call, so the controls are filled before the window appears,
  // and a dialog ended in InitDialog is not shown at all.
  if (visible && !Initialise()) return;
  QDialog::setVisible(visible);
  if (visible) {
    // The queue is emptied before the loop, so no step is posted again at the next show and a step
    // queued meanwhile cannot disturb the iteration.
    for (auto& step : std::exchange(whenShown_, {})) RunWhenShown(std::move(step));
  }
}

bool TemplateDialog::Initialise() {
  if (!initialised_) {
    // Set before InitDialog runs, so that a show requested from inside it does not start it a
    // second time.
    initialised_ = true;
    initialising_ = true;
    InitDialog();
    initialising_ = false;
    if (!endedInInit_ && firstTabStop_) firstTabStop_->setFocus(Qt::OtherFocusReason);
  }
  return !endedInInit_;
}

bool TemplateDialog::IsShown() const {
  // While InitDialog runs the window is not visible yet, but the dialog counts as shown until it
  // is ended there.
  return initialising_ ? !endedInInit_ : isVisible();
}

void TemplateDialog::EndDialog(int result) {
  // Outside InitDialog the dialog closes at once through done(). Inside it there is no window to
  // close, so the result is only recorded for Initialise to find, and the first call wins.
  if (!initialising_) return done(result);
  if (endedInInit_) return;
  endedInInit_ = result;
  setResult(result);
}

QWidget* TemplateDialog::Control(int id) const {
  const auto found = controls_.find(id);
  return found == controls_.end() ? nullptr : found->second;
}

// qobject_cast passes null through, so an unknown id falls to the empty result, as do combo boxes
// and progress bars.
QString TemplateDialog::ControlText(int id) const {
  QWidget* widget = Control(id);
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (auto* box = qobject_cast<QGroupBox*>(widget)) return box->title();
  return {};
}

void TemplateDialog::SetControlText(int id, const QString& text) {
  QWidget* widget = Control(id);
  if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(text);
  // Tried before the plain QLineEdit case, so that a LimitedEdit gets its text through
  // SetValueText.
  if (auto* limited = dynamic_cast<LimitedEdit*>(widget)) {
    limited->SetValueText(text);
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setText(text);
  }
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(text);
}

bool TemplateDialog::IsChecked(int id) const {
  auto* button = ControlAs<QAbstractButton>(id);
  return button && button->isChecked();
}

void TemplateDialog::SetChecked(int id, bool checked) {
  if (auto* button = ControlAs<QAbstractButton>(id)) button->setChecked(checked);
}

int TemplateDialog::ComboIndex(int id) const {
  auto* combo = ControlAs<QComboBox>(id);
  return combo ? combo->currentIndex() : -1;
}

void TemplateDialog::SetComboIndex(int id, int index) {
  auto* combo = ControlAs<QComboBox>(id);
  if (!combo) return;
  // An index outside the list clears the selection: with 9 items, 0 to 8 select and 9 or -2 become
  // -1.
  combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

void TemplateDialog::FocusControl(int id) {
  QWidget* widget = Control(id);
  if (!widget) return;
  widget->setFocus(Qt::OtherFocusReason);
  // Selecting the whole text lets the next typing replace it.
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
}

std::string TemplateDialog::ItemText(int id) const {
  return ControlText(id).toStdString();
}

void TemplateDialog::SetItemText(int id, std::string_view text) {
  SetControlText(id, FromUtf8(text));
}

void TemplateDialog::EnableItem(int id, bool enabled) {
  if (QWidget* widget = Control(id)) widget->setEnabled(enabled);
}

void TemplateDialog::SetProgressRange(int id, int low, int high) {
  if (auto* bar = ControlAs<QProgressBar>(id)) bar->setRange(low, high);
}

void TemplateDialog::SetProgressPosition(int id, int position) {
  if (auto* bar = ControlAs<QProgressBar>(id)) bar->setValue(position);
}

void TemplateDialog::ShowProgramIcon() {
  setWindowIcon(QApplication::windowIcon());
}

void TemplateDialog::RunWhenShown(std::function<void()> step) {
  // The link's idle hook runs the event loop while the window opens: hold the
  // step until it shows.
  if (!isVisible()) return whenShown_.push_back(std::move(step));
  // The dialog as context: a step still pending when it goes is dropped.
  QTimer::singleShot(0, this, [this, step = std::move(step)] {
    // The dialog may have been closed between posting and this turn of the event loop; the step is
    // then skipped.
    if (IsShown()) step();
  });
}

QWidget* FindControl(const QWidget* dialog, int id) {
  if (!dialog) return nullptr;
  for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QVariant value = child->property(kControlIdProperty);
    // An unmarked child has an invalid value that would convert to 0, so without the validity test
    // it would match id 0.
    if (value.isValid() && value.toInt() == id) return child;
  }
  return nullptr;
}

void TemplateDialog::OnSysCommand(int command) {
  // Without a handler, or after an empty one was set, the command has no effect.
  if (sysCommandHandler_) sysCommandHandler_(command);
}

void TemplateDialog::SetSysCommandHandler(std::function<void(int command)> handler) {
  sysCommandHandler_ = std::move(handler);
}

void TemplateDialog::AppendSystemMenuEntry(std::string_view text, int command) {
  auto* separator = new QAction(this);
  separator->setSeparator(true);
  auto* entry = new QAction(FromUtf8(text), this);
  connect(entry, &QAction::triggered, this, [this, command] { OnSysCommand(command); });
  addAction(separator);
  addAction(entry);
  // This policy makes Qt offer the dialog's actions as its right-click menu, in the order they
  // were added. The entry's text is shown as passed, without the translation template texts get.
  setContextMenuPolicy(Qt::ActionsContextMenu);
}

}  // namespace ta
