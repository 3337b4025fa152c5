/*
 * Runs a modal message box to its end and reports the button pressed, and installs the translator
 * for Qt's own button texts.
 */
#include "desktop/qt/message_box.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTranslator>

#include "desktop/qt/program_identity.h"

namespace ta {

QMessageBox::StandardButton ShowMessage(QWidget* parent, const QString& text,
                                        QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, ProgramBaseName(), text, buttons, parent);
  // The first button is the default, as with the classic message boxes.
  for (QMessageBox::StandardButton first :
       {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
    // With Yes | No, Ok is passed over and Yes becomes the default.
    if (buttons & first) {
      box.setDefaultButton(first);
      break;
    }
  }
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  // Cancel can come back even from a box that offered no such button.
  if (!clicked) return QMessageBox::Cancel;
  return box.standardButton(clicked);
}

bool InstallJapaneseTranslation(QCoreApplication& application) {
  auto* translator = new QTranslator(&application);
  if (!translator->load(QStringLiteral("qtbase_ja"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // The application owns the translator, so without this a failed load would stay allocated
    // until the application goes.
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace ta
