// What taconfig says when the adapter answered nothing at all to a read.
#pragma once

#include <QString>

class QWidget;

namespace ta {

// "ＫＯＲＶＩＡＸ－７から応答がありません。" and, on a line of its own, to check
// the cable and the power.
QString NoAnswerMessage();

// The message in a warning box captioned with the program's name, over `parent`.
void ShowNoAnswerMessage(QWidget* parent);

}  // namespace ta
