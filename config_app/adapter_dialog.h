// A taconfig window that reads the adapter when it opens. Should one of those
// reads get no answer at all (nothing before the time limit, or the device
// gone), the window shows what it has and, once it is up, says so once; a
// settings dialog then refuses to write values it never read.
#pragma once

#include "desktop/host/dialog_logic.h"

namespace ta {

class AdapterDialog : public DialogLogic {
 public:
  using DialogLogic::DialogLogic;

  // The opening reads; a window that needs more first does that, then calls this.
  void OnInitDialog() override;

 protected:
  // The reads the window makes when it opens, filling its controls.
  virtual void ReadAdapter() = 0;

  // For "登録": true when every opening read was answered; otherwise false,
  // after saying again that the adapter did not answer.
  bool MayWriteSettings();

 private:
  bool readsUnanswered_ = false;
};

}  // namespace ta
