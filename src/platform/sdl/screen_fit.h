// Where the 640 x 480 picture lies on a screen of any size, and the scaling
// that puts it there. The picture fills the screen's height (or its width, on
// a screen narrower than 4:3) at 4:3, centred. At a whole factor each picture
// pixel becomes a k x k block, bit for bit; otherwise it is enlarged by the
// whole number above the factor and reduced linearly to the final size, so
// edges stay sharp and no row or column is widened unevenly. Pure C++.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/rect.h"

namespace velmora::platform {

struct PicturePoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const PicturePoint&, const PicturePoint&) = default;
};

class ScreenFit {
 public:
  ScreenFit(int screenWidth, int screenHeight, int pictureWidth, int pictureHeight);

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  int pictureWidth() const { return pictureWidth_; }
  int pictureHeight() const { return pictureHeight_; }
  // Where the picture is drawn on the screen; the rest is black.
  const Rect& placed() const { return placed_; }
  // The picture pixel drawn at this screen pixel, or none in the black bars.
  // Picture pixel p covers screen pixels from Edge(p) up to Edge(p + 1), so a
  // press anywhere on a rectangle's drawn image lands inside the rectangle.
  std::optional<PicturePoint> ToPicture(int screenX, int screenY) const;
  // The first screen pixel of a picture column or row; the picture's width
  // or height gives the end of the placed picture.
  int ScreenX(int pictureX) const;
  int ScreenY(int pictureY) const;

 private:
  int screenWidth_, screenHeight_, pictureWidth_, pictureHeight_;
  Rect placed_;
};

// Scales a 32-bit 0x00RRGGBB picture into a screen buffer, whole or the part
// that a changed area of the picture reaches.
class PictureScaler {
 public:
  explicit PictureScaler(const ScreenFit& fit);

  // The screen pixels whose colour depends on any pixel of the picture area,
  // clipped to the placed picture.
  Rect Reach(const Rect& pictureArea) const;
  // Writes the screen pixels of `screenArea` (within the placed picture) from
  // the picture; `pitch`es count pixels.
  void Scale(const std::uint32_t* picture, int picturePitch, std::uint32_t* screen, int screenPitch,
             const Rect& screenArea);

 private:
  // One screen column (or row) of the placed picture: a blend of source
  // pixels `from` and `to`, `weight` / 256 of the way to `to`.
  struct Tap {
    int from;
    int to;
    std::uint32_t weight;
    friend bool operator==(const Tap&, const Tap&) = default;
  };
  static std::vector<Tap> AxisTaps(int source, int placed);
  void BlendRow(const std::uint32_t* sourceRow, int firstColumn, int columns, std::uint32_t* out) const;

  Rect placed_;
  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
  // The columns' taps again, one array per field, as the vector kernel reads them.
  std::vector<std::int32_t> columnFrom_, columnTo_;
  std::vector<std::uint32_t> columnWeight_;
  bool exact_ = false;
  std::vector<std::uint32_t> upper_, lower_;  // blended picture rows, kept while the next screen row reads them
  int upperRow_ = -1, lowerRow_ = -1;
};

}  // namespace velmora::platform
