// A program's whole run beside its dialogs: one copy at a time, the stored
// port, and the request to end from outside, each by the platform's own means.
#pragma once

#include <functional>
#include <string>

#include "desktop/host/dialog_host.h"

namespace ta {

class ProgramHost : public DialogHost {
 public:
  // True for the only copy of this program (per the platform's rule); the
  // claim lasts as long as the host.
  virtual bool ClaimSingleInstance() = 0;

  // The stored port name, "" when there is none (the shell applies its
  // default); and writing it back.
  virtual std::string StoredPort() const = 0;
  virtual void StorePort(const std::string& portName) = 0;

  // `endRequested` runs in the window thread's loop whenever the program is
  // asked to end from outside; the link is abandoned before that, at once.
  // An empty function ends the watch (the platform's default comes back).
  virtual void WatchTermination(std::function<void()> endRequested) = 0;
};

}  // namespace ta
