// The template builder: controls by id, placed in dialog units, tab order,
// default button, radio groups, digits-only edits with typing limits.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <set>
#include <vector>

#include "desktop/qt/dialog_units.h"
#include "desktop/qt/dialog_window.h"
#include "desktop/qt/limited_edit.h"
#include "desktop/qt/text_fit.h"
#include "desktop/qt/ui_font.h"

namespace ta {
namespace {

// Four units across make one base width and eight units down one base height, so x and width scale
// by base width / 4, y and height by base height / 8. Each of the four numbers is rounded on its
// own to the nearest pixel.
TEST(DialogUnits, MapQuarterWidthAndEighthHeight) {
  struct Case {
    DialogRect rect;
    QSize base;
    QRect pixels;
  };
  // With a base of 8 by 18, y = 110 gives 110 * 18 / 8 = 247.5, so 248, and height 14 gives 31.5,
  // so 32. The last case tells rounding from cutting off and from always rounding up: with a base
  // of 5 by 13, one unit is 1.25 pixels across, so 1, and 1.625 down, so 2.
  const Case cases[] = {
      {{0, 0, 4, 8}, {6, 12}, {0, 0, 6, 12}},
      {{75, 110, 50, 14}, {6, 12}, {113, 165, 75, 21}},  // 112.5 rounds up
      {{75, 110, 50, 14}, {8, 18}, {150, 248, 100, 32}},
      {{1, 1, 1, 1}, {5, 13}, {1, 2, 1, 2}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DialogUnitsToPixels(c.rect, c.base), c.pixels)
        << c.rect.x << "," << c.rect.y << " " << c.rect.width << "x" << c.rect.height;
  }
}

// Layout follows the font only if both base units grow with it. The width must also stay above
// zero because NarrowerThan divides by it.
TEST(DialogUnits, BaseUnitsGrowWithTheFont) {
  QFont small = UiFont();
  QFont large = UiFont();
  large.setPointSize(18);
  const QSize smallUnits = DialogBaseUnits(small);
  const QSize largeUnits = DialogBaseUnits(large);
  EXPECT_GT(smallUnits.width(), 0);
  EXPECT_GT(largeUnits.width(), smallUnits.width());
  EXPECT_GT(largeUnits.height(), smallUnits.height());
}

// The tests below depend on the order of this table as well as on its ids: it gives the tab order
// and splits the radios into groups. Radio 40 carries no kGroupStart; only the label before it
// parts it from 30 and 31. The group box comes before the radios it surrounds, and the combo has
// two items, so index 2 is the first one outside its list.
DialogTemplate SampleTemplate() {
  return DialogTemplate{
      500,
      "見本",
      200,
      120,
      kDialogPlain,
      {
          PushButton(kIdOk, "登録", {140, 100, 50, 14}, kDefaultButton),
          PushButton(kIdCancel, "キャンセル", {80, 100, 50, 14}),
          GroupBox("枠", {5, 5, 190, 90}),
          Edit(10, {10, 10, 60, 14}, 5),
          RadioButton(20, "A1", {10, 30, 40, 10}, kGroupStart),
          RadioButton(21, "A2", {10, 40, 40, 10}),
          RadioButton(30, "B1", {60, 30, 40, 10}, kGroupStart),
          RadioButton(31, "B2", {60, 40, 40, 10}),
          StaticText("ラベル", {10, 55, 40, 8}),
          RadioButton(40, "C1", {110, 30, 40, 10}),
          RadioButton(41, "C2", {110, 40, 40, 10}, kNoTabStop),
          ComboBox(50, {10, 70, 40, 60}, {"一", "二"}),
          Field(60, "右", {60, 70, 40, 12}, kAlignRight),
          ProgressBar(70, {110, 70, 80, 10}),
      },
  };
}

TEST(TemplateDialog, PlacesEveryControlByIdInDialogUnits) {
  TemplateDialog dialog(SampleTemplate());
  const QSize base = DialogBaseUnits(dialog.font());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("見本"));
  EXPECT_EQ(dialog.size(), DialogUnitsToPixels({0, 0, 200, 120}, base).size());
  EXPECT_EQ(dialog.Control(kIdOk)->geometry(), DialogUnitsToPixels({140, 100, 50, 14}, base));
  EXPECT_EQ(dialog.Control(10)->geometry(), DialogUnitsToPixels({10, 10, 60, 14}, base));
  EXPECT_EQ(dialog.ControlText(kIdCancel), QStringLiteral("キャンセル"));
  EXPECT_EQ(FindControl(&dialog, 41), dialog.Control(41));
  // An unknown id yields a null pointer, so a caller that isn't sure of an id has to check before
  // using the result.
  EXPECT_EQ(dialog.Control(999), nullptr);
  EXPECT_TRUE(dialog.ControlAs<QPushButton>(kIdOk)->isDefault());
  EXPECT_FALSE(dialog.ControlAs<QPushButton>(kIdCancel)->isDefault());

  auto* field = dialog.ControlAs<QLabel>(60);
  EXPECT_TRUE(field->alignment() & Qt::AlignRight);
  EXPECT_EQ(field->frameShadow(), QFrame::Sunken);

  auto* bar = dialog.ControlAs<QProgressBar>(70);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->geometry(), DialogUnitsToPixels({110, 70, 80, 10}, base));
  EXPECT_FALSE(bar->isTextVisible());
}

TEST(TemplateDialog, TabOrderFollowsTheTableAndSkipsNonStops) {
  TemplateDialog dialog(SampleTemplate());
  // One radio is checked in every group because Qt moves the focus to the checked button when
  // tabbing into a group. Checking 40 also keeps the third group's stop away from 41, which has no
  // tab stop.
  dialog.SetChecked(21, true);
  dialog.SetChecked(31, true);
  dialog.SetChecked(40, true);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(QApplication::focusWidget(), dialog.Control(kIdOk)) << "first tab stop";
  // A radio group is one stop; a control without tab stop is none.
  const std::vector<std::set<int>> expected = {{kIdCancel}, {10}, {20, 21}, {30, 31},
                                               {40},        {50}, {kIdOk}};
  // The focus widget is fetched anew for each key press, so every Tab starts where the last one
  // ended. The walk begins at OK, visits six stops and wraps round to OK; the labels, the field
  // and the progress bar never take the focus.
  for (const std::set<int>& ids : expected) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    const int got = QApplication::focusWidget()->property("taControlId").toInt();
    EXPECT_TRUE(ids.count(got)) << "expected " << *ids.begin() << " got " << got;
  }
}

// Qt by default makes all radio buttons under one parent exclude each other, so without groups of
// their own checking 30 would clear 20. Checking 21 last must clear 20 alone.
TEST(TemplateDialog, RadioGroupsAreSeparate) {
  TemplateDialog dialog(SampleTemplate());
  dialog.SetChecked(20, true);
  dialog.SetChecked(30, true);
  dialog.SetChecked(40, true);
  dialog.SetChecked(21, true);
  EXPECT_FALSE(dialog.IsChecked(20));
  EXPECT_TRUE(dialog.IsChecked(21));
  EXPECT_TRUE(dialog.IsChecked(30)) << "group B untouched by group A";
  EXPECT_TRUE(dialog.IsChecked(40)) << "a run of radios after a label starts a group of its own";
  QTest::mouseClick(dialog.ControlAs<QRadioButton>(41), Qt::LeftButton);
  EXPECT_TRUE(dialog.IsChecked(41));
  EXPECT_FALSE(dialog.IsChecked(40));
  EXPECT_TRUE(dialog.IsChecked(30));
}

// Characters that are not digits are dropped without using up the limit of 5: the input leaves 1,
// 2, 3, 4, 5, and 6 to 9 are then refused.
TEST(TemplateDialog, DigitsOnlyEditStopsAtItsTypingLimit) {
  TemplateDialog dialog(SampleTemplate());
  auto* edit = dialog.ControlAs<QLineEdit>(10);
  QTest::keyClicks(edit, "1a2-3 b456789");
  EXPECT_EQ(edit->text(), QStringLiteral("12345"));
}

// The limit binds typing, not SetControlText. QLineEdit's own maxLength would not do here, since
// it also cuts text set by the program.
TEST(TemplateDialog, ProgramSetTextIsShownBeyondTheLimit) {
  TemplateDialog dialog(SampleTemplate());
  dialog.SetControlText(10, QStringLiteral("12345678"));
  auto* edit = dialog.ControlAs<QLineEdit>(10);
  EXPECT_EQ(edit->text(), QStringLiteral("12345678"));
  edit->setFocus();
  // The caret goes to the end with nothing selected, so the 9 would be appended rather than
  // replace a selection, and the backspaces below take off 8, 7, 6 and 5. That leaves 1234, with
  // room for just one of the three nines.
  edit->end(false);
  QTest::keyClick(edit, Qt::Key_9);
  EXPECT_EQ(edit->text(), QStringLiteral("12345678")) << "no typing above the limit";
  for (int i = 0; i < 4; ++i) QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, "999");
  EXPECT_EQ(edit->text(), QStringLiteral("12349")) << "the limit holds again once below it";
}

// A QComboBox selects its first item by itself when filled, so starting at -1 takes a deliberate
// reset. An index past the end must clear the earlier choice, not leave item 1 showing.
TEST(TemplateDialog, ComboWithAnIndexOutsideItsListShowsNothing) {
  TemplateDialog dialog(SampleTemplate());
  EXPECT_EQ(dialog.ComboIndex(50), -1) << "no item before anything is chosen";
  dialog.SetComboIndex(50, 1);
  EXPECT_EQ(dialog.ComboIndex(50), 1);
  EXPECT_EQ(dialog.ControlAs<QComboBox>(50)->currentText(), QStringLiteral("二"));
  dialog.SetComboIndex(50, 2);
  EXPECT_EQ(dialog.ComboIndex(50), -1);
  dialog.SetComboIndex(50, -1);
  EXPECT_EQ(dialog.ComboIndex(50), -1);
}

TEST(TemplateDialog, OkAcceptsCancelRejectsAndGroupBoxesLetClicksThrough) {
  TemplateDialog dialog(SampleTemplate());
  dialog.show();
  QSignalSpy accepted(&dialog, &QDialog::accepted);
  QSignalSpy rejected(&dialog, &QDialog::rejected);
  QTest::mouseClick(dialog.ControlAs<QPushButton>(kIdOk), Qt::LeftButton);
  EXPECT_EQ(accepted.count(), 1);
  // Accepting or rejecting hides the dialog, so it is shown again before each further step.
  dialog.show();
  QTest::mouseClick(dialog.ControlAs<QPushButton>(kIdCancel), Qt::LeftButton);
  EXPECT_EQ(rejected.count(), 1);

  auto* box = dialog.findChild<QGroupBox*>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->testAttribute(Qt::WA_TransparentForMouseEvents));
  dialog.show();
  auto* radio = dialog.ControlAs<QRadioButton>(31);
  // The centre of radio 31 also lies inside the group box, so this lookup finds the radio only if
  // the box doesn't catch the point.
  QWidget* atRadio = dialog.childAt(radio->geometry().center());
  EXPECT_EQ(atRadio, radio) << "the group box lies behind the controls it frames";
}

// The first label has a box 20 units wide but free room from 5 up to the edit at 80, so it may
// widen first and shrink for what is still missing. The radio has no neighbour on its right and
// may grow up to the dialog's edge. A right-aligned text can't widen this way, as its right edge
// would move.
TEST(TemplateDialog, LabelsRunOnIntoFreeRoomOrShrinkButAreNeverCutShort) {
  const DialogTemplate narrow{
      501,
      "ラベル",
      120,
      60,
      kDialogPlain,
      {
          StaticText("とても長いラベルの文字列です", {5, 5, 20, 8}),
          Edit(10, {80, 3, 35, 14}, 0),
          RadioButton(20, "フリーコールバックを行う", {5, 30, 30, 10}),
          StaticText("右", {5, 45, 10, 8}, kAlignRight),
      },
  };
  TemplateDialog dialog(narrow);
  const QSize base = DialogBaseUnits(dialog.font());
  auto* label = dialog.findChildren<QLabel*>()[0];
  QWidget* edit = dialog.Control(10);
  EXPECT_LT(label->geometry().right(), edit->geometry().left()) << "stops before the edit";
  EXPECT_LE(label->sizeHint().width(), label->width()) << "the whole text shows";
  EXPECT_LT(label->font().pointSizeF(), 9.0) << "set smaller to fit its room";

  QWidget* radio = dialog.Control(20);
  EXPECT_GT(radio->width(), DialogUnitsToPixels({5, 30, 30, 10}, base).width());
  EXPECT_LE(radio->geometry().right(), dialog.width());
  EXPECT_EQ(dialog.findChildren<QLabel*>()[1]->width(),
            DialogUnitsToPixels({5, 45, 10, 8}, base).width())
      << "aligned texts keep their box";
}

// A width in dialog units a little narrower than `text` set in the UI font,
// so that it is cut at 9 points and fits a few points smaller.
int NarrowerThan(const char* text) {
  const QFont font = UiFont();
  const int pixels = QFontMetrics(font).horizontalAdvance(QString::fromUtf8(text)) - 2;
  // The division rounds down, so turning the units back into pixels never wins back the two pixels
  // taken off. With a base width of 6 and a text of 153 pixels, 151 * 4 / 6 gives 100 units, which
  // is 150 pixels.
  return pixels * 4 / DialogBaseUnits(font).width();
}

TEST(TemplateDialog, TextsInControlsOfFixedWidthAreSetSmallerRatherThanCut) {
  const char* button = "Communication settings";
  const char* title = "Threshold for adding a link";
  const char* aligned = "minutes (from 0 to 10)";
  const DialogTemplate narrow{
      502,
      "幅",
      200,
      80,
      kDialogPlain,
      {
          PushButton(1, button, {5, 5, NarrowerThan(button), 14}),
          PushButton(2, "OK", {150, 5, 40, 14}),
          GroupBox(title, {5, 25, NarrowerThan(title), 30}),
          StaticText(aligned, {150, 25, NarrowerThan(aligned), 8}, kAlignRight),
          StaticText("A text in two lines\nthat fit its height", {5, 55, 110, 20}),
      },
  };
  // Left as it is, the button's text would be cut.
  QPushButton unfitted(QString::fromUtf8(button));
  // This plain button has the same text, font and size as control 1 but never goes through the
  // dialog. It proves that the width is really too small and that ShowsWholeText can say no;
  // otherwise the loop below could pass without any fitting.
  unfitted.setFont(UiFont());
  unfitted.resize(
      DialogUnitsToPixels({5, 5, NarrowerThan(button), 14}, DialogBaseUnits(UiFont())).size());
  EXPECT_FALSE(ShowsWholeText(unfitted));

  TemplateDialog dialog(narrow);
  for (QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    EXPECT_TRUE(ShowsWholeText(*control)) << control->metaObject()->className();
  }
  EXPECT_LT(dialog.Control(1)->font().pointSizeF(), 9.0);
  EXPECT_EQ(dialog.Control(2)->font().pointSizeF(), 9.0) << "a text that fits keeps its size";
  EXPECT_LT(dialog.findChild<QGroupBox*>()->font().pointSizeF(), 9.0);
  // The labels come in table order: the right-aligned one first, then the one with two lines. The
  // count is asserted before they are indexed.
  const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
  ASSERT_EQ(labels.size(), 2);
  EXPECT_LT(labels[0]->font().pointSizeF(), 9.0);
  EXPECT_EQ(labels[1]->font().pointSizeF(), 9.0) << "two lines fit its height";
}

// Counts the calls of the InitDialog hook. The base constructor can't make that call for a derived
// class, because a virtual call made there doesn't reach the override; the hook has to run later,
// on showing.
class InitCounting : public TemplateDialog {
 public:
  InitCounting() : TemplateDialog(SampleTemplate()) {}
  int inits = 0;

 protected:
  void InitDialog() override {
    ++inits;
    SetControlText(10, QStringLiteral("42"));
  }
};

// The text set by the hook must be in place when show() returns. Hiding and showing again must not
// run it a second time, or it would overwrite what the user has entered since.
TEST(TemplateDialog, InitialisesOnceBeforeItIsFirstShown) {
  InitCounting dialog;
  EXPECT_EQ(dialog.inits, 0);
  dialog.show();
  EXPECT_EQ(dialog.inits, 1);
  EXPECT_EQ(dialog.ControlText(10), QStringLiteral("42"));
  dialog.hide();
  dialog.show();
  EXPECT_EQ(dialog.inits, 1);
}

}  // namespace
}  // namespace ta
