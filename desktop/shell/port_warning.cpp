/*
 * Joins g_portName and PortLastError() into one warning at the moment of the call, so both must
 * still describe the failed attempt.
 */
#include "desktop/shell/port_warning.h"

#include "desktop/host/dialog_host.h"
#include "desktop/shell/port_globals.h"
#include "desktop/shell/port_message.h"
#include "desktop/shell/port_name.h"
#include "serial/channel.h"

namespace ta {

void ShowPortWarning(DialogHost& host, DialogWindow* parent) {
  host.ShowMessage(parent,
                   PortOpenFailureMessage(host, PortNumberText(g_portName), PortLastError().code),
                   MessageIcon::kWarning);
}

}  // namespace ta
