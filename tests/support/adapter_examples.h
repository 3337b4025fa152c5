// Adapter states shared by the windows' tests on the fake host and on Qt, so
// that both check the same values.
#pragma once

#include <functional>

#include "sim/simulated_serial_device.h"

namespace ta::test {

// What the main window shows: charges, the cause, the last numbers, the version.
inline void SeedCallRecords(sim::AdapterModel& model) {
  sim::CallRecords& calls = model.calls;
  calls.lastCharge = "120";
  calls.totalCharge = "3450";
  calls.lastCause = 16;
  calls.lastCalled = {"0312345678", "12"};
  calls.lastCalling = {"0687654321", ""};
  calls.lastDialled = {"0451112222", "3"};
  model.firmwareVersion = "2.05";
}

// What the settings dialogs show: every setting away from its default, and a
// phone book with a full, a short and an empty-subaddress entry.
inline void SeedSettings(sim::AdapterModel& model) {
  model.ownAddress = {"0312345678", "12"};
  model.dataPort.subaddressCheck = true;
  model.dataPort.globalCheck = false;
  model.dataPort.discrimination = 2;
  model.dataPort.callerIdNotify = 0;
  model.dataPort.noTrafficMinutes = 7;
  model.dataPort.dataTransferHours = 3;
  model.dataPort.callback = true;
  model.multilinkSettings = {true, 20, 30, 70, 40};
  model.erMode = 1;
  model.phoneBook = {};
  model.phoneBook[0] = {"0311112222", "1"};
  model.phoneBook[2] = {"0455556666", ""};
  model.phoneBook[9] = {"09012345678", "1234567890123456789"};
}

// The ways an adapter stops answering: it hears but says nothing until the
// time limit, or it is gone (a pulled cable or USB adapter).
struct Silence {
  const char* name;
  std::function<void(sim::SimulatedSerialDevice&)> start;
};

inline const Silence kSilences[] = {
    {"Mute", [](sim::SimulatedSerialDevice& device) { device.AddFault("silent"); }},
    {"Gone", [](sim::SimulatedSerialDevice& device) { device.HangUp(); }},
};

}  // namespace ta::test
