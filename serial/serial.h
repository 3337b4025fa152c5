// Public header of the serial link.
#pragma once

#include "serial/channel.h"
#include "serial/clock.h"
#include "serial/handshake.h"
#include "serial/line_trace.h"
#include "serial/listing.h"
#include "serial/serial_device.h"
#include "serial/text.h"
