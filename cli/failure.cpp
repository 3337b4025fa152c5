/*
 * Supplies the exit code list as one translated text; its numbers are typed out rather than taken
 * from ExitCode, so a change to either must be made in both.
 */
#include "cli/failure.h"

#include "cli/translation.h"

namespace ta::cli {

std::string ExitCodeHelp() {
  // The literals join into a single message, looked up whole.
  return _(
      "Exit codes:\n"
      "    0  done\n"
      "    1  invalid input or usage, refused before anything was sent; or a result,\n"
      "       trace or file that could not be written (after set or restore the\n"
      "       settings were written then)\n"
      "    2  the port cannot be opened: missing, no permission, in use\n"
      "    3  no adapter answered, or it stopped answering (also in mid-answer)\n"
      "    4  the adapter refused a command (ERROR), or a value read back differs\n"
      "    5  the firmware transfer failed\n"
      "  130  interrupted by Ctrl-C; set and restore say what was written\n");
}

}  // namespace ta::cli
