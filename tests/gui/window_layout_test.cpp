// Every window of both programs as built from its template: the template's
// proportions kept, and every text shown whole on the lines it was written
// for (no word wrapped off alone, nothing cut).
#include <gtest/gtest.h>

#include <QWidget>
#include <functional>

#include "config_app/config_templates.h"
#include "desktop/qt/dialog_window.h"
#include "tests/gui/text_room.h"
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

TEST(WindowLayout, EveryTextFitsOnTheLinesItWasWrittenFor) {
  for (const Window& window : kWindows) {
    const TemplateDialog dialog(window.make());
    for (const QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      const test::TextRoom room = test::RoomNeeded(*control);
      if (room.text.isEmpty()) continue;
      EXPECT_LE(room.width, control->width()) << window.name << ": " << room.text.toStdString();
      EXPECT_LE(room.height, control->height()) << window.name << ": " << room.text.toStdString();
    }
  }
}

}  // namespace
}  // namespace ta
