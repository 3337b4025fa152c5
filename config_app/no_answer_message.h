// What taconfig says when the adapter answered nothing at all to a read.
#pragma once

#include <string>

namespace ta {

class DialogHost;
class DialogWindow;

// "ＫＯＲＶＩＡＸ－７から応答がありません。" and, on a line of its own, to check
// the cable and the power.
std::string NoAnswerMessage(const DialogHost& host);

// The message in a warning box captioned with the program's name, over `parent`.
void ShowNoAnswerMessage(DialogHost& host, DialogWindow* parent);

}  // namespace ta
