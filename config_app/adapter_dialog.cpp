#include "config_app/adapter_dialog.h"

#include <QTimer>

#include "commands/exchange_log.h"
#include "config_app/no_answer_message.h"
#include "serial/channel.h"

namespace ta {

void AdapterDialog::InitDialog() {
  {
    const ExchangeLog opening;
    ReadAdapter();
    readsUnanswered_ = opening.AnySilence();
  }
  if (readsUnanswered_) {
    // Told over the window once it shows, so the user sees what it could not read.
    QTimer::singleShot(0, this, [this] {
      // Reads cut short because the program is ending were not the adapter's silence.
      if (isVisible() && !LinkAbandoned()) ShowNoAnswerMessage(this);
    });
  }
}

bool AdapterDialog::MayWriteSettings() {
  if (!readsUnanswered_) return true;
  if (!LinkAbandoned()) ShowNoAnswerMessage(this);
  return false;
}

}  // namespace ta
