// Pixel images as the rest of the program sees them: decoded pictures for the
// window surface, and read-only views of the sprite bitmaps built into the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace velmora::platform {

// 0x00RRGGBB, the layout of the window surface.
using Pixel = std::uint32_t;

constexpr Pixel kWhite = 0x00FFFFFF;
constexpr Pixel kBlack = 0x00000000;

constexpr Pixel Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (Pixel{r} << 16) | (Pixel{g} << 8) | Pixel{b};
}

// A decoded picture, rows top-down.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;

  Pixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Read-only view of a 24-bit pixel array laid out as in an uncompressed BMP:
// rows bottom-up, blue-green-red, each row padded to 4 bytes. Pixels outside
// the bitmap read as white, so a transfer rectangle larger than the bitmap
// leaves the destination alone there.
class BitmapView {
 public:
  BitmapView() = default;
  BitmapView(const std::uint8_t* bottomRow, int width, int height)
      : bottomRow_(bottomRow), width_(width), height_(height), stride_(PaddedRowBytes(width)) {}

  // Accepts only what the sprite set uses: "BM", a 40-byte info header,
  // 24 bits, no compression, positive height, and pixel data that fits the file.
  static std::optional<BitmapView> FromBmpFile(std::span<const std::uint8_t> file);

  static constexpr std::size_t PaddedRowBytes(int width) {
    return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  }

  int width() const { return width_; }
  int height() const { return height_; }

  // Row y counted from the top, as blue-green-red triples; y must lie in [0, height).
  const std::uint8_t* Row(int y) const { return bottomRow_ + static_cast<std::size_t>(height_ - 1 - y) * stride_; }

  Pixel At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kWhite;
    const std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * 3;
    return Rgb(p[2], p[1], p[0]);
  }

 private:
  const std::uint8_t* bottomRow_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::size_t stride_ = 0;
};

}  // namespace velmora::platform
