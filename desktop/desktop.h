// Public header of the desktop layer shared by taconfig and taupdate.
#pragma once

#include "desktop/desktop_setup.h"
#include "desktop/dialog_template.h"
#include "desktop/dialog_units.h"
#include "desktop/help_launcher.h"
#include "desktop/limited_edit.h"
#include "desktop/link_idle.h"
#include "desktop/message_box.h"
#include "desktop/port_name.h"
#include "desktop/port_resolver.h"
#include "desktop/program_identity.h"
#include "desktop/settings_store.h"
#include "desktop/single_instance.h"
#include "desktop/startup_notice.h"
#include "desktop/template_dialog.h"
#include "desktop/termination_watcher.h"
#include "desktop/ui_font.h"
