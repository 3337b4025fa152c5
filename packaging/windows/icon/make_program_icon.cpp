// make_program_icon PROGRAM FILE.ico: writes the Windows icon of taupdate or
// taconfig from the data of their window icons on Linux. Runs on the build machine.
#include <cstdio>
#include <fstream>
#include <string_view>

#include "config_app/config_icon_shape.h"
#include "desktop/win32/icon/icon_file.h"
#include "update_app/update_icon_shape.h"

int main(int argc, char** argv) {
  const std::string_view program = argc == 3 ? argv[1] : "";
  ta::IconDrawing drawing;
  if (program == "taupdate") {
    drawing = {ta::kUpdateIconTileRgb, {ta::kUpdateIconArrow}};
  } else if (program == "taconfig") {
    drawing = {ta::kConfigIconTileRgb,
               {ta::kConfigIconLetterT, ta::kConfigIconLetterA, ta::kConfigIconCounterA}};
  } else {
    std::fprintf(stderr, "usage: make_program_icon taupdate|taconfig FILE.ico\n");
    return 2;
  }
  // The sizes Windows asks for: small and large title bar icons, Explorer's views.
  constexpr int kSizes[] = {16, 20, 24, 32, 40, 48, 64};
  const auto bytes = ta::IconFile(drawing, kSizes);
  std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) {
    std::fprintf(stderr, "make_program_icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
