#include "config_app/no_answer_message.h"

#include <QCoreApplication>

#include "desktop/message_box.h"

namespace ta {

QString NoAnswerMessage() {
  return QCoreApplication::translate(
      "NoAnswerMessage",
      "ＫＯＲＶＩＡＸ－７から応答がありません。\n"
      "ケーブルの接続とＫＯＲＶＩＡＸ－７の電源を確認してください。");
}

void ShowNoAnswerMessage(QWidget* parent) {
  ShowMessage(parent, NoAnswerMessage(), QMessageBox::Warning);
}

}  // namespace ta
