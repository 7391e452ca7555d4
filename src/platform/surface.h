// The window's persistent 640 x 480 image: everything the program draws lands
// here and stays until a new background picture replaces it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/image.h"

namespace velmora::platform {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

enum class PenMode : int {
  MaskPen = 9,   // old AND colour
  CopyPen = 13,  // colour
};

enum class RasterOp : std::uint32_t {
  SrcErase = 0x00440328,   // source AND (NOT destination)
  SrcInvert = 0x00660046,  // source XOR destination
};

class Surface {
 public:
  Surface();

  int width() const { return kScreenWidth; }
  int height() const { return kScreenHeight; }
  Pixel At(int x, int y) const { return pixels_[Index(x, y)]; }
  const std::vector<Pixel>& pixels() const { return pixels_; }

  void SetPenMode(PenMode mode) { penMode_ = mode; }
  PenMode penMode() const { return penMode_; }

  // Corners are inclusive for both kinds of box, so a frame drawn one pixel
  // inside a filled box on every side stays inside its tint.
  void Box(int x1, int y1, int x2, int y2, Pixel colour);
  void FilledBox(int x1, int y1, int x2, int y2, Pixel colour);

  // The image becomes the picture at (0, 0), unscaled; black where it does not reach.
  void SetPicture(const Image& picture);
  void SetPicture(Image&& picture);

  // Transfers w x h pixels of `source` from its origin to (x, y); the
  // rectangle is clipped to the surface, and source pixels outside the bitmap
  // read as white.
  void BitBlt(int x, int y, int w, int h, const BitmapView& source, RasterOp op);

  // A sprite in one pass: exactly BitBlt(mask, SrcErase) followed by
  // BitBlt(pose, SrcInvert) over the same rectangle, so each pixel becomes
  // pose XOR (mask AND NOT screen), both bitmaps reading white outside themselves.
  void MaskedBlt(int x, int y, int w, int h, const BitmapView& mask, const BitmapView& pose);

  // Set by every change; the host clears it once it has presented the image.
  bool dirty() const { return dirty_; }
  void ClearDirty() { dirty_ = false; }

 private:
  static std::size_t Index(int x, int y) { return static_cast<std::size_t>(y) * kScreenWidth + x; }
  void Plot(int x, int y, Pixel colour);
  void Span(int x1, int x2, int y, Pixel colour);

  std::vector<Pixel> pixels_;
  PenMode penMode_ = PenMode::CopyPen;
  bool dirty_ = true;
};

}  // namespace velmora::platform
