#include "config_app/adapter_dialog.h"

#include "commands/exchange_log.h"
#include "config_app/no_answer_message.h"
#include "serial/channel.h"

namespace ta {

void AdapterDialog::OnInitDialog() {
  {
    const ExchangeLog opening;
    ReadAdapter();
    readsUnanswered_ = opening.AnySilence();
  }
  if (readsUnanswered_) {
    // Told over the window once it shows, so the user sees what it could not read.
    DialogWindow* window = Window();
    window->RunWhenShown([this, window] {
      // Reads cut short because the program is ending were not the adapter's silence.
      if (window->IsShown() && !LinkAbandoned()) ShowNoAnswerMessage(Host(), window);
    });
  }
}

bool AdapterDialog::MayWriteSettings() {
  if (!readsUnanswered_) return true;
  if (!LinkAbandoned()) ShowNoAnswerMessage(Host(), Window());
  return false;
}

}  // namespace ta
