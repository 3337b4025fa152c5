// make_site_icons FOLDER: writes taconfig-icon.svg and taupdate-icon.svg into
// FOLDER, the programs' icons as their pages draw them, for the site's web app
// manifest. Runs at build time, under node in a browser build.
#include <cstdio>
#include <fstream>
#include <string>

#include "config_app/config_icon_shape.h"
#include "desktop/web/program_icon.h"
#include "update_app/update_icon_shape.h"

namespace {

bool Write(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (file) return true;
  std::fprintf(stderr, "make_site_icons: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_site_icons FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  const bool written = Write(folder + "/taconfig-icon.svg",
                             ta::ProgramIconSvg(ta::kConfigIconTileRgb,
                                                {ta::kConfigIconLetterT, ta::kConfigIconLetterA,
                                                 ta::kConfigIconCounterA})) &&
                       Write(folder + "/taupdate-icon.svg",
                             ta::ProgramIconSvg(ta::kUpdateIconTileRgb, {ta::kUpdateIconArrow}));
  return written ? 0 : 1;
}
