// The window's persistent 640 x 480 image: everything the program draws lands
// here and stays until a new background picture replaces it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/image.h"
#include "platform/rect.h"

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

// Where a mask and pose pair, row by row, copies the pose (black mask), leaves
// the screen alone (white mask over a white pose) or needs the whole rule.
// Built once for a pair that does not change, it lets every later draw skip
// what the figure's surroundings would cost: a sprite's rectangle is mostly
// one or the other, and only its outline is mixed.
class MaskRuns {
 public:
  enum class Kind : std::uint8_t { Copy, Keep, Full };
  struct Run {
    std::uint16_t begin, end;  // columns [begin, end) of the bitmaps
    Kind kind;
  };

  MaskRuns(const BitmapView& mask, const BitmapView& pose);

  // Whether these runs were built from exactly this pair.
  bool Matches(const BitmapView& mask, const BitmapView& pose) const;
  // The runs of row y (from the top) over the columns both bitmaps cover;
  // empty below the shorter bitmap.
  std::span<const Run> Row(int y) const;

 private:
  void Add(int column, Kind kind);

  const std::uint8_t* maskRow0_;
  const std::uint8_t* poseRow0_;
  int maskWidth_, maskHeight_, poseWidth_, poseHeight_;
  std::vector<Run> runs_;
  std::vector<std::uint32_t> rowStart_;  // rows + 1 offsets into runs_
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
  // The same, guided by the pair's runs; runs built from another pair are ignored.
  void MaskedBlt(int x, int y, int w, int h, const BitmapView& mask, const BitmapView& pose, const MaskRuns& runs);

  // The areas drawn on since the presenter last took them, clipped to the
  // surface; a new surface counts as drawn on everywhere.
  bool Changed() const { return !changes_.empty(); }
  std::vector<Rect> TakeChanges();

 private:
  static std::size_t Index(int x, int y) { return static_cast<std::size_t>(y) * kScreenWidth + x; }
  void MaskedRows(int x, int y, int w, int h, const BitmapView& mask, const BitmapView& pose, const MaskRuns* runs);
  bool Plot(int x, int y, Pixel colour);
  bool Span(int x1, int x2, int y, Pixel colour);
  // The box around the pixels of the picture's w x h corner that differ from the surface's.
  Rect Difference(const Pixel* picture, int pitch, int w, int h) const;
  void Touch(const Rect& area);

  static constexpr std::size_t kMostChanges = 8;

  std::vector<Pixel> pixels_;
  PenMode penMode_ = PenMode::CopyPen;
  std::vector<Rect> changes_;
};

}  // namespace velmora::platform
