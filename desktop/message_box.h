// Message boxes with the application name as caption, the standard buttons in
// Japanese, and the dialog framework's validation messages.
#pragma once

#include <QMessageBox>
#include <QString>

class QCoreApplication;

namespace ta {

// Shows a modal message box captioned with the program's base name; returns the button pressed.
QMessageBox::StandardButton ShowMessage(QWidget* parent, const QString& text,
                                        QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// "%1 文字以内で入力してください。"
QString LengthLimitMessage(int limit);
// "正の整数を入力してください。"
QString PositiveIntegerMessage();
// "%1 から %2 までの整数を入力してください。"
QString IntegerRangeMessage(long long low, long long high);

// Loads Qt's own Japanese translation (qtbase_ja.qm), so that "はい", "いいえ",
// "キャンセル" label the standard buttons. False when it is not installed.
bool InstallJapaneseTranslation(QCoreApplication& application);

}  // namespace ta
