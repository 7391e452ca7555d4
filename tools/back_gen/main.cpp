// back_gen: paints the background pictures into the folder given as its argument.
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>

#include "jpeg_file.h"
#include "scenes.h"

namespace {

constexpr int kQuality = 90;

}  // namespace

int main(int argc, char** argv) {
  namespace bg = velmora::back_gen;
  if (argc != 2) {
    std::cerr << "usage: back_gen <output folder>\n";
    return EXIT_FAILURE;
  }
  try {
    const std::filesystem::path folder(argv[1]);
    std::filesystem::create_directories(folder);
    for (const bg::Background& background : bg::kBackgrounds) {
      bg::Canvas canvas(bg::kWidth, bg::kHeight);
      background.paint(canvas);
      bg::WriteJpeg(canvas, folder / background.file, kQuality);
    }
  } catch (const std::exception& error) {
    std::cerr << "back_gen: " << error.what() << '\n';
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
