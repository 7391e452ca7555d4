#include "platform/surface.h"

#include <algorithm>
#include <span>
#include <utility>

#include "platform/surface_rows.h"

namespace velmora::platform {

Surface::Surface()
    : pixels_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, kBlack),
      changes_{Rect{0, 0, kScreenWidth, kScreenHeight}} {}

bool Surface::Plot(int x, int y, Pixel colour) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return false;
  Pixel& p = pixels_[Index(x, y)];
  const Pixel was = p;
  p = penMode_ == PenMode::MaskPen ? (p & colour) : colour;
  return p != was;
}

// Whether the span changed a pixel: the message window is drawn again over
// pixels that often already are what it draws, and what did not change is not sent.
bool Surface::Span(int x1, int x2, int y, Pixel colour) {
  if (y < 0 || y >= kScreenHeight) return false;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, kScreenWidth - 1);
  if (x1 > x2) return false;
  Pixel* row = pixels_.data() + Index(0, y);
  const RowKernels& kernels = Kernels();
  return (penMode_ == PenMode::MaskPen ? kernels.maskPen : kernels.copyPen)(row + x1, x2 - x1 + 1, colour);
}

void Surface::Box(int x1, int y1, int x2, int y2, Pixel colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  bool changed = Span(x1, x2, y1, colour);
  if (y2 != y1) changed |= Span(x1, x2, y2, colour);
  // The sides skip the corner rows so that the mask pen touches each pixel once.
  for (int y = y1 + 1; y < y2; ++y) {
    changed |= Plot(x1, y, colour);
    if (x2 != x1) changed |= Plot(x2, y, colour);
  }
  if (changed) Touch(Rect::FromCorners(x1, y1, x2, y2));
}

void Surface::FilledBox(int x1, int y1, int x2, int y2, Pixel colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  int top = -1, bottom = -1;
  for (int y = std::max(y1, 0); y <= std::min(y2, kScreenHeight - 1); ++y) {
    if (!Span(x1, x2, y, colour)) continue;
    if (top < 0) top = y;
    bottom = y;
  }
  if (top >= 0) Touch(Rect::FromCorners(x1, top, x2, bottom));
}

void Surface::SetPicture(Image&& picture) {
  // A picture of the screen's size becomes the surface as it is, without a copy.
  if (picture.width == kScreenWidth && picture.height == kScreenHeight && picture.pixels.size() == pixels_.size()) {
    Touch(Difference(picture.pixels.data(), kScreenWidth, kScreenWidth, kScreenHeight));
    pixels_.swap(picture.pixels);
    return;
  }
  SetPicture(static_cast<const Image&>(picture));
}

void Surface::SetPicture(const Image& picture) {
  const int w = std::min(picture.width, kScreenWidth);
  const int h = std::min(picture.height, kScreenHeight);
  // Most new pictures differ everywhere, but a stage rebuilt onto the picture it
  // already shows changes nothing, and the presenter sends only what changed.
  Rect changed = Difference(picture.pixels.data(), picture.width, w, h);
  for (int y = 0; y < h; ++y) {
    const Pixel* src = picture.pixels.data() + static_cast<std::size_t>(y) * picture.width;
    std::copy(src, src + w, pixels_.begin() + static_cast<std::ptrdiff_t>(Index(0, y)));
  }
  // Black where the picture does not reach.
  for (int y = 0; y < kScreenHeight; ++y) {
    const int from = y < h ? w : 0;
    Pixel* row = pixels_.data() + Index(0, y);
    if (std::all_of(row + from, row + kScreenWidth, [](Pixel p) { return p == kBlack; })) continue;
    std::fill(row + from, row + kScreenWidth, kBlack);
    changed = changed.Union(Rect{from, y, kScreenWidth - from, 1});
  }
  Touch(changed);
}

Rect Surface::Difference(const Pixel* picture, int pitch, int w, int h) const {
  int left = kScreenWidth, right = -1, top = -1, bottom = -1;
  for (int y = 0; y < h; ++y) {
    const Pixel* a = picture + static_cast<std::ptrdiff_t>(y) * pitch;
    const Pixel* b = pixels_.data() + Index(0, y);
    if (std::equal(a, a + w, b)) continue;
    if (top < 0) top = y;
    bottom = y;
    int first = 0, last = w - 1;
    while (a[first] == b[first]) ++first;
    while (a[last] == b[last]) --last;
    left = std::min(left, first);
    right = std::max(right, last);
  }
  if (top < 0) return Rect{};
  return Rect::FromCorners(left, top, right, bottom);
}

void Surface::Touch(const Rect& area) {
  const Rect clipped = area.Intersect(Rect{0, 0, kScreenWidth, kScreenHeight});
  if (clipped.Empty()) return;
  // Overlapping areas are kept as one; past a handful, the list becomes the
  // box around them all, which costs less to send than many small rectangles.
  for (Rect& change : changes_) {
    if (!change.Intersect(clipped).Empty()) {
      change = change.Union(clipped);
      return;
    }
  }
  changes_.push_back(clipped);
  if (changes_.size() > kMostChanges) {
    Rect all;
    for (const Rect& change : changes_) all = all.Union(change);
    changes_.assign(1, all);
  }
}

std::vector<Rect> Surface::TakeChanges() {
  std::vector<Rect> taken;
  taken.swap(changes_);
  return taken;
}

namespace {

Rect ClipToSurface(int x, int y, int w, int h) {
  return Rect{x, y, w, h}.Intersect(Rect{0, 0, kScreenWidth, kScreenHeight});
}

// How many pixels from column sx0 of source row sy lie inside the bitmap, at most `span`.
int InsideCount(const BitmapView& source, int sx0, int sy, int span) {
  if (sy >= source.height()) return 0;
  return std::clamp(source.width() - sx0, 0, span);
}

const std::uint8_t* SourceAt(const BitmapView& source, int sx, int sy) {
  return source.Row(sy) + static_cast<std::size_t>(sx) * 3;
}
}  // namespace

void Surface::BitBlt(int x, int y, int w, int h, const BitmapView& source, RasterOp op) {
  const Rect clip = ClipToSurface(x, y, w, h);
  if (clip.Empty()) return;
  const RowKernels& kernels = Kernels();
  const SourceRowFn rowOp = op == RasterOp::SrcErase ? kernels.erase : kernels.invert;
  const int span = clip.width;
  const int sx0 = clip.x - x;
  for (int dy = clip.y; dy < clip.bottom(); ++dy) {
    const int sy = dy - y;
    Pixel* row = pixels_.data() + Index(clip.x, dy);
    const int inside = InsideCount(source, sx0, sy, span);
    if (inside > 0) rowOp(row, SourceAt(source, sx0, sy), inside);
    // White source: both operations give NOT destination here, so a mask and
    // pose pair leaves these pixels as they were.
    for (int i = inside; i < span; ++i) row[i] = ~row[i] & kWhite;
  }
  Touch(clip);
}

void Surface::MaskedBlt(int x, int y, int w, int h, const BitmapView& mask, const BitmapView& pose) {
  MaskedRows(x, y, w, h, mask, pose, nullptr);
}

void Surface::MaskedBlt(int x, int y, int w, int h, const BitmapView& mask, const BitmapView& pose,
                        const MaskRuns& runs) {
  MaskedRows(x, y, w, h, mask, pose, runs.Matches(mask, pose) ? &runs : nullptr);
}

void Surface::MaskedRows(int x, int y, int w, int h, const BitmapView& mask, const BitmapView& pose,
                         const MaskRuns* runs) {
  const Rect clip = ClipToSurface(x, y, w, h);
  if (clip.Empty()) return;
  const RowKernels& kernels = Kernels();
  const int span = clip.width;
  const int sx0 = clip.x - x;
  for (int dy = clip.y; dy < clip.bottom(); ++dy) {
    const int sy = dy - y;
    Pixel* row = pixels_.data() + Index(clip.x, dy);
    const int maskInside = InsideCount(mask, sx0, sy, span);
    const int poseInside = InsideCount(pose, sx0, sy, span);
    const int both = std::min(maskInside, poseInside);
    if (both > 0 && runs) {
      kernels.runs(RunsRow{row, mask.Row(sy), pose.Row(sy), runs->Row(sy), sx0, sx0 + both,
                           std::min(mask.width(), pose.width())});
    } else if (both > 0) {
      kernels.masked(row, SourceAt(mask, sx0, sy), SourceAt(pose, sx0, sy), both);
    }
    // Where only one bitmap reaches, the other reads white; where neither
    // does, the pair leaves the screen as it was.
    for (int i = both; i < maskInside; ++i) {
      row[i] = kWhite ^ (Load24(SourceAt(mask, sx0 + i, sy)) & ~row[i] & kWhite);
    }
    for (int i = both; i < poseInside; ++i) row[i] = Load24(SourceAt(pose, sx0 + i, sy)) ^ (~row[i] & kWhite);
  }
  Touch(clip);
}

MaskRuns::MaskRuns(const BitmapView& mask, const BitmapView& pose)
    : maskRow0_(mask.height() > 0 ? mask.Row(0) : nullptr),
      poseRow0_(pose.height() > 0 ? pose.Row(0) : nullptr),
      maskWidth_(mask.width()),
      maskHeight_(mask.height()),
      poseWidth_(pose.width()),
      poseHeight_(pose.height()) {
  const int columns = std::min(maskWidth_, poseWidth_);
  const int rows = std::min(maskHeight_, poseHeight_);
  if (columns <= 0 || rows <= 0 || columns > 0xFFFF) {
    rowStart_.assign(1, 0);
    return;
  }
  // Eight pixels at a time where the processor allows, up to where the loads
  // would leave the row; one at a time after.
  const int chunks = HasAvx2() && columns >= kAvx2Tail ? (columns - kAvx2Tail) / 8 + 1 : 0;
  std::vector<Kind> kinds(static_cast<std::size_t>(chunks));
  rowStart_.reserve(static_cast<std::size_t>(rows) + 1);
  for (int y = 0; y < rows; ++y) {
    rowStart_.push_back(static_cast<std::uint32_t>(runs_.size()));
    const std::uint8_t* m = mask.Row(y);
    const std::uint8_t* p = pose.Row(y);
    ChunkKindsAvx2(m, p, chunks, kinds.data());
    for (int c = 0; c < chunks; ++c) Add(8 * c, kinds[static_cast<std::size_t>(c)]);
    for (int x = 8 * chunks; x < columns; ++x) Add(x, KindOf(m + 3 * x, p + 3 * x));
    // Pixels of the same kind are added in chunks of eight; the row's last run ends here.
    runs_.back().end = static_cast<std::uint16_t>(columns);
  }
  rowStart_.push_back(static_cast<std::uint32_t>(runs_.size()));
}

void MaskRuns::Add(int column, Kind kind) {
  // A run's end is settled when the next one starts, or by the row's end.
  const bool rowHasRuns = runs_.size() > rowStart_.back();
  if (rowHasRuns && runs_.back().kind == kind) return;
  if (rowHasRuns) runs_.back().end = static_cast<std::uint16_t>(column);
  runs_.push_back(Run{static_cast<std::uint16_t>(column), static_cast<std::uint16_t>(column), kind});
}

bool MaskRuns::Matches(const BitmapView& mask, const BitmapView& pose) const {
  if (rowStart_.size() < 2) return false;
  return mask.width() == maskWidth_ && mask.height() == maskHeight_ && pose.width() == poseWidth_ &&
         pose.height() == poseHeight_ && mask.Row(0) == maskRow0_ && pose.Row(0) == poseRow0_;
}

std::span<const MaskRuns::Run> MaskRuns::Row(int y) const {
  if (y < 0 || static_cast<std::size_t>(y) + 1 >= rowStart_.size()) return {};
  return std::span<const Run>(runs_).subspan(
      rowStart_[static_cast<std::size_t>(y)],
      rowStart_[static_cast<std::size_t>(y) + 1] - rowStart_[static_cast<std::size_t>(y)]);
}

}  // namespace velmora::platform
