/*
 * Gives the fixed path of the JSON document on this platform.
 */
#include "cli/documents.h"

namespace ta::cli {

std::string JsonDocumentPath() {
  return "/usr/share/doc/tactl/json.md";
}

}  // namespace ta::cli
