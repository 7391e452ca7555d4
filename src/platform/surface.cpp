#include "platform/surface.h"

#include <algorithm>
#include <utility>

namespace velmora::platform {

Surface::Surface() : pixels_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, kBlack) {}

void Surface::Plot(int x, int y, Pixel colour) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
  Pixel& p = pixels_[Index(x, y)];
  p = penMode_ == PenMode::MaskPen ? (p & colour) : colour;
}

void Surface::Span(int x1, int x2, int y, Pixel colour) {
  if (y < 0 || y >= kScreenHeight) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, kScreenWidth - 1);
  for (int x = x1; x <= x2; ++x) Plot(x, y, colour);
}

void Surface::Box(int x1, int y1, int x2, int y2, Pixel colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  Span(x1, x2, y1, colour);
  if (y2 != y1) Span(x1, x2, y2, colour);
  // The sides skip the corner rows so that the mask pen touches each pixel once.
  for (int y = y1 + 1; y < y2; ++y) {
    Plot(x1, y, colour);
    if (x2 != x1) Plot(x2, y, colour);
  }
  dirty_ = true;
}

void Surface::FilledBox(int x1, int y1, int x2, int y2, Pixel colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  for (int y = std::max(y1, 0); y <= std::min(y2, kScreenHeight - 1); ++y) Span(x1, x2, y, colour);
  dirty_ = true;
}

void Surface::SetPicture(const Image& picture) {
  std::fill(pixels_.begin(), pixels_.end(), kBlack);
  const int w = std::min(picture.width, kScreenWidth);
  const int h = std::min(picture.height, kScreenHeight);
  for (int y = 0; y < h; ++y) {
    const Pixel* src = picture.pixels.data() + static_cast<std::size_t>(y) * picture.width;
    std::copy(src, src + w, pixels_.begin() + static_cast<std::ptrdiff_t>(Index(0, y)));
  }
  dirty_ = true;
}

namespace {

// One row of the transfer, over the columns [x0, x1) of the source that lie
// inside the bitmap; the caller has already clipped to the surface.
template <RasterOp Op>
void BlendRow(Pixel* dst, const std::uint8_t* src, int count) {
  for (int i = 0; i < count; ++i, src += 3) {
    const Pixel s = (Pixel{src[2]} << 16) | (Pixel{src[1]} << 8) | Pixel{src[0]};
    if constexpr (Op == RasterOp::SrcErase) {
      dst[i] = s & ~dst[i] & kWhite;
    } else {
      dst[i] = s ^ dst[i];
    }
  }
}

}  // namespace

void Surface::BitBlt(int x, int y, int w, int h, const BitmapView& source, RasterOp op) {
  const int left = std::max(x, 0);
  const int top = std::max(y, 0);
  const int right = std::min(x + w, kScreenWidth);
  const int bottom = std::min(y + h, kScreenHeight);
  if (left >= right || top >= bottom) return;
  for (int dy = top; dy < bottom; ++dy) {
    const int sy = dy - y;
    Pixel* row = pixels_.data() + Index(0, dy);
    int inside = 0;
    if (sy < source.height()) {
      const int sx0 = left - x;
      inside = std::clamp(source.width() - sx0, 0, right - left);
      if (inside > 0) {
        const std::uint8_t* src = source.Row(sy) + static_cast<std::size_t>(sx0) * 3;
        if (op == RasterOp::SrcErase) {
          BlendRow<RasterOp::SrcErase>(row + left, src, inside);
        } else {
          BlendRow<RasterOp::SrcInvert>(row + left, src, inside);
        }
      }
    }
    // White source: both operations give NOT destination here, so a mask and
    // pose pair leaves these pixels as they were.
    for (int dx = left + inside; dx < right; ++dx) row[dx] = ~row[dx] & kWhite;
  }
  dirty_ = true;
}

}  // namespace velmora::platform
