// Fast connect: the speed at which tactl last found the adapter on each device,
// kept in $XDG_CACHE_HOME/ZEL/tactl-speeds.conf (else ~/.cache/ZEL/): losing
// the file costs one full probe, nothing more.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ta::cli {

// The speed remembered for `device` in the file's text; nothing when there is
// none or it is not one of the adapter's speeds.
std::optional<std::int32_t> RememberedSpeed(std::string_view text, const std::string& device);
// The text with `speed` remembered for `device`, every other line kept.
std::string WithRememberedSpeed(std::string_view text, const std::string& device,
                                std::int32_t speed);

std::string SpeedMemoryPath();
std::optional<std::int32_t> LoadRememberedSpeed(const std::string& device);
// Best effort: a cache that cannot be written only costs time next run.
void SaveRememberedSpeed(const std::string& device, std::int32_t speed);

}  // namespace ta::cli
