// icon_gen OUT_DIR SIZE...: paints the program's icon at each size into
// OUT_DIR/velmora-<size>.png.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "lantern_icon.h"
#include "png_file.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: icon_gen OUT_DIR SIZE...\n");
    return 2;
  }
  try {
    const std::filesystem::path outDir = argv[1];
    std::filesystem::create_directories(outDir);
    for (int i = 2; i < argc; ++i) {
      const int size = std::stoi(argv[i]);
      if (size < 16 || size > 1024) {
        std::fprintf(stderr, "icon_gen: size %d is outside 16..1024\n", size);
        return 2;
      }
      const auto rgba = velmora::icon_gen::PaintLanternIcon(size);
      velmora::icon_gen::WritePng(outDir / ("velmora-" + std::to_string(size) + ".png"), size, size, rgba);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "icon_gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
