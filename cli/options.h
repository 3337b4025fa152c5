// The options every subcommand takes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ta::cli {

struct GlobalOptions {
  std::string port;                   // -p: COMn or a device; "" for taconfig's stored port
  std::optional<std::int32_t> speed;  // --speed: skip the probe
  bool json = false;
  std::string tracePath;
  bool quiet = false;
};

}  // namespace ta::cli
