// Where tactl's documents are once it is installed (posix_documents.cpp or
// win32_documents.cpp, chosen by the build), so that its help names a path
// that exists.
#pragma once

#include <string>

namespace ta::cli {

// What --json prints, subcommand by subcommand (docs/json.md in the sources):
// /usr/share/doc/tactl/json.md from the Debian package; json.md beside
// tactl.exe on Windows, in the installer's folder and the zip's alike.
std::string JsonDocumentPath();

}  // namespace ta::cli
