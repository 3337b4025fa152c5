/*
 * Builds the simulated adapter's factory state and goes back to it while keeping what a reset must
 * not lose.
 */
#include "sim/adapter_model.h"

namespace ta::sim {

AdapterModel AdapterModel::FactoryDefaults() {
  AdapterModel model;
  model.firmwareVersion = "1.10";
  model.calls.lastCharge = "40";
  model.calls.totalCharge = "12340";
  model.calls.lastCause = 16;
  model.calls.lastCalled = {"0312345678", "12"};
  model.calls.lastCalling = {"0459876543", ""};
  model.calls.lastDialled = {"0120444555", "3"};
  model.ownAddress = {"0312345678", "12"};
  model.phoneBook[0] = {"0120444555", "3"};
  model.phoneBook[1] = {"0459876543", ""};
  model.phoneBook[2] = {"0663334444", "21"};
  return model;
}

// Starts from a fresh model and copies the kept fields into it, so a field added to AdapterModel
// is reset unless it is also copied here.
void AdapterModel::RestoreFactorySettings() {
  AdapterModel fresh = FactoryDefaults();
  fresh.firmwareVersion = firmwareVersion;
  fresh.separator = separator;
  fresh.speed = speed;
  fresh.calls = calls;
  fresh.ownAddress = ownAddress;
  fresh.phoneBook = phoneBook;
  *this = fresh;
}

}  // namespace ta::sim
