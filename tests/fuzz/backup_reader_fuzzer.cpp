// Input: a settings backup as tactl restore reads it. The reader either takes
// it, and then what it took writes back into a backup that reads as the same
// settings, or refuses it as invalid input (exit 1); anything else it throws is
// a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "cli/backup_format.h"
#include "cli/failure.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ta::cli;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ta::AdapterSettings settings;
  try {
    settings = SettingsFromBackup(text);
  } catch (const Failure& failure) {
    if (failure.Code() != kExitUsage) Fail("a refusal that is not exit 1");
    if (failure.Setting().empty() || failure.Setting().front() != '/')
      Fail("a refusal without a path");
    return 0;
  }
  const std::string again = BackupDocument(settings, "", "").dump();
  if (!(SettingsFromBackup(again) == settings)) Fail("taken settings do not read back the same");
  return 0;
}
