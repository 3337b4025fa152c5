// The console's part that is the same on every platform.
#include "cli/console.h"

#include <iostream>

#include "cli/failure.h"
#include "cli/output.h"
#include "cli/translation.h"

namespace ta::cli {

bool Confirm(const std::string& question, const std::string& flagHint) {
  if (!IsTerminal(StandardStream::kInput)) {
    throw Failure(kExitUsage, Tr("not asking without a terminal: give %1", flagHint));
  }
  WriteStandardError(question + " [y/N] ");
  std::string answer;
  std::getline(std::cin, answer);
  return answer == "y" || answer == "Y" || answer == "yes";
}

}  // namespace ta::cli
