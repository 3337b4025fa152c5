// The adapter's non-volatile memory as a JSON file.
#pragma once

#include <optional>
#include <string>

#include "sim/adapter_model.h"

namespace ta::sim {

// Writes the whole model, through a temporary file so that a crash leaves the old state.
bool SaveState(const std::string& path, const AdapterModel& model);
// The stored model; nothing when the file is missing, no regular file, no JSON
// or holds a value the adapter cannot (`error` says why).
std::optional<AdapterModel> LoadState(const std::string& path, std::string* error = nullptr);

}  // namespace ta::sim
