// Fast connect: the speed at which tactl last found the adapter on each device,
// kept in $XDG_CACHE_HOME/ZEL/tactl-speeds.conf (else ~/.cache/ZEL/): losing
// the file costs one full probe, nothing more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ta::cli {

// The devices the file remembers at most; the one used longest ago goes first.
inline constexpr std::size_t kRememberedDevices = 64;

// A device path as a key of the file: bytes an INI key cannot hold ('=', ';',
// '#', '[', spaces, control bytes…) and '%' itself as %XX, so "/dev/a=b" is
// "/dev/a%3Db"; ordinary paths stay as they are.
std::string SpeedKey(std::string_view device);

// The speed remembered for `device` in the file's text; nothing when there is
// none or it is not one of the adapter's speeds.
std::optional<std::int32_t> RememberedSpeed(std::string_view text, const std::string& device);
// The file's text with `speed` remembered for `device`: one line for each
// device, the newest last, at most kRememberedDevices; lines that hold no
// speed are dropped.
std::string WithRememberedSpeed(std::string_view text, const std::string& device,
                                std::int32_t speed);

std::string SpeedMemoryPath();
std::optional<std::int32_t> LoadRememberedSpeed(const std::string& device);
// Best effort: a cache that cannot be written only costs time next run.
// `waiting` is called when another program holds the file's lock, before the
// wait for it begins.
void SaveRememberedSpeed(const std::string& device, std::int32_t speed,
                         const std::function<void()>& waiting = {});

}  // namespace ta::cli
