#include "desktop/shell/port_warning.h"

#include "desktop/message_box.h"
#include "desktop/port_message.h"
#include "desktop/shell/port_globals.h"
#include "serial/channel.h"
#include "serial/handshake.h"

namespace ta {

void ShowPortWarning(QWidget* parent, int connectResult) {
  PortFailure failure;
  failure.portName = g_portName;
  failure.devicePath = PortLastPath();
  failure.opened = connectResult == kNoAdapter;
  failure.openError = PortLastError().code;
  failure.openErrorText = PortLastError().message;
  ShowMessage(parent, PortOpenFailureMessage(failure), QMessageBox::Warning);
}

}  // namespace ta
