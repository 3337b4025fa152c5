#include "desktop/shell/port_warning.h"

#include "desktop/message_box.h"
#include "desktop/port_message.h"
#include "desktop/port_name.h"
#include "desktop/shell/port_globals.h"
#include "serial/channel.h"

namespace ta {

void ShowPortWarning(QWidget* parent) {
  ShowMessage(parent, PortOpenFailureMessage(PortDigit(g_portName), PortLastError().code),
              QMessageBox::Warning);
}

}  // namespace ta
