// make_program_icon PROGRAM FILE.ico: writes the Windows icon of taupdate
// from the same drawing as its window icon on Linux. Runs on the build machine.
#include <cstdio>
#include <fstream>
#include <string_view>

#include "desktop/win32/icon/icon_file.h"
#include "update_app/update_icon_shape.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::string_view(argv[1]) != "taupdate") {
    std::fprintf(stderr, "usage: make_program_icon taupdate FILE.ico\n");
    return 2;
  }
  // The sizes Windows asks for: small and large title bar icons, Explorer's views.
  constexpr int kSizes[] = {16, 20, 24, 32, 40, 48, 64};
  const ta::IconDrawing drawing{ta::kUpdateIconTileRgb, ta::kUpdateIconArrow};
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
