/*
 * Words the warning for an adapter that stays silent; the text is built separately from the box,
 * so it can be used without one.
 */
#include "config_app/no_answer_message.h"

#include "desktop/host/dialog_host.h"

namespace ta {

std::string NoAnswerMessage(const DialogHost& host) {
  return host.Translate("NoAnswerMessage",
                        "ＫＯＲＶＩＡＸ－７から応答がありません。\n"
                        "ケーブルの接続とＫＯＲＶＩＡＸ－７の電源を確認してください。");
}

void ShowNoAnswerMessage(DialogHost& host, DialogWindow* parent) {
  host.ShowMessage(parent, NoAnswerMessage(host), MessageIcon::kWarning);
}

}  // namespace ta
