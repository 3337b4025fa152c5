// Message boxes with the application name as caption and the standard buttons
// in Japanese (the validation messages: desktop/shell/validation_messages.h).
#pragma once

#include <QMessageBox>
#include <QString>

class QCoreApplication;

namespace ta {

// Shows a modal message box captioned with the program's base name; returns the button pressed.
QMessageBox::StandardButton ShowMessage(QWidget* parent, const QString& text,
                                        QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// Loads Qt's own Japanese translation (qtbase_ja.qm), so that "はい", "いいえ",
// "キャンセル" label the standard buttons. False when it is not installed.
bool InstallJapaneseTranslation(QCoreApplication& application);

}  // namespace ta
