#include "platform/surface.h"

#include <algorithm>
#include <atomic>
#include <span>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "platform/surface_kernels.h"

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
  if (x1 > x2) return;
  Pixel* row = pixels_.data() + Index(0, y);
  if (penMode_ == PenMode::MaskPen) {
    for (int x = x1; x <= x2; ++x) row[x] &= colour;
  } else {
    std::fill(row + x1, row + x2 + 1, colour);
  }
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

void Surface::SetPicture(Image&& picture) {
  // A picture of the screen's size becomes the surface as it is, without a copy.
  if (picture.width == kScreenWidth && picture.height == kScreenHeight && picture.pixels.size() == pixels_.size()) {
    pixels_.swap(picture.pixels);
    dirty_ = true;
    return;
  }
  SetPicture(static_cast<const Image&>(picture));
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

// The sprite bitmaps are 24-bit, the surface 32-bit, so every transfer widens
// three bytes to a pixel. Where the processor has SSSE3 one byte shuffle widens
// four pixels at a time (eight with AVX2); the byte loops are the portable fallback.

Pixel Load24(const std::uint8_t* p) { return (Pixel{p[2]} << 16) | (Pixel{p[1]} << 8) | Pixel{p[0]}; }

void EraseRowScalar(Pixel* dst, const std::uint8_t* src, int count) {
  for (int i = 0; i < count; ++i) dst[i] = Load24(src + 3 * i) & ~dst[i] & kWhite;
}

void InvertRowScalar(Pixel* dst, const std::uint8_t* src, int count) {
  for (int i = 0; i < count; ++i) dst[i] = Load24(src + 3 * i) ^ dst[i];
}

void MaskedRowScalar(Pixel* dst, const std::uint8_t* mask, const std::uint8_t* pose, int count) {
  for (int i = 0; i < count; ++i) dst[i] = Load24(pose + 3 * i) ^ (Load24(mask + 3 * i) & ~dst[i] & kWhite);
}

void CopyRowScalar(Pixel* dst, const std::uint8_t* src, int count) {
  for (int i = 0; i < count; ++i) dst[i] = Load24(src + 3 * i);
}

MaskRuns::Kind KindOf(const std::uint8_t* mask, const std::uint8_t* pose) {
  const Pixel m = Load24(mask);
  if (m == kBlack) return MaskRuns::Kind::Copy;
  return (m & Load24(pose)) == kWhite ? MaskRuns::Kind::Keep : MaskRuns::Kind::Full;
}

// A row of the screen against one source row: the erase, invert and copy kernels.
using SourceRowFn = void (*)(Pixel*, const std::uint8_t*, int);
using MaskedRowFn = void (*)(Pixel*, const std::uint8_t*, const std::uint8_t*, int);

// One row of a sprite by its runs: `row` is the screen at column `from` of the
// bitmaps, `mask` and `pose` their column 0; columns [from, to) are drawn, and
// the sources may be read up to column `readable`.
struct RunsRow {
  Pixel* row;
  const std::uint8_t* mask;
  const std::uint8_t* pose;
  std::span<const MaskRuns::Run> runs;
  int from, to, readable;
};
using RunsRowFn = void (*)(const RunsRow&);

template <MaskedRowFn masked, SourceRowFn copy>
void DrawRunsRow(const RunsRow& r) {
  for (const MaskRuns::Run& run : r.runs) {
    const int begin = std::max<int>(run.begin, r.from);
    const int end = std::min<int>(run.end, r.to);
    if (begin >= end || run.kind == MaskRuns::Kind::Keep) continue;
    Pixel* at = r.row + (begin - r.from);
    if (run.kind == MaskRuns::Kind::Copy) {
      copy(at, r.pose + 3 * begin, end - begin);
    } else {
      masked(at, r.mask + 3 * begin, r.pose + 3 * begin, end - begin);
    }
  }
}

struct RowKernels {
  SourceRowFn erase;
  SourceRowFn invert;
  MaskedRowFn masked;
  RunsRowFn runs;
};

#if defined(__x86_64__) || defined(__i386__)

// A 16-byte load covers four pixels and four bytes more; stopping this many
// pixels short of the row's end keeps every load inside the row.
constexpr int kSimdTail = 6;

[[gnu::target("ssse3")]] inline __m128i Widen4(const std::uint8_t* src) {
  const __m128i order = _mm_setr_epi8(0, 1, 2, -128, 3, 4, 5, -128, 6, 7, 8, -128, 9, 10, 11, -128);
  return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src)), order);
}

[[gnu::target("ssse3")]] void EraseRowSsse3(Pixel* dst, const std::uint8_t* src, int count) {
  int i = 0;
  for (; i + kSimdTail <= count; i += 4) {
    auto* d = reinterpret_cast<__m128i*>(dst + i);
    _mm_storeu_si128(d, _mm_andnot_si128(_mm_loadu_si128(d), Widen4(src + 3 * i)));
  }
  EraseRowScalar(dst + i, src + 3 * i, count - i);
}

[[gnu::target("ssse3")]] void InvertRowSsse3(Pixel* dst, const std::uint8_t* src, int count) {
  int i = 0;
  for (; i + kSimdTail <= count; i += 4) {
    auto* d = reinterpret_cast<__m128i*>(dst + i);
    _mm_storeu_si128(d, _mm_xor_si128(_mm_loadu_si128(d), Widen4(src + 3 * i)));
  }
  InvertRowScalar(dst + i, src + 3 * i, count - i);
}

[[gnu::target("ssse3")]] void MaskedRowSsse3(Pixel* dst, const std::uint8_t* mask, const std::uint8_t* pose,
                                             int count) {
  int i = 0;
  for (; i + kSimdTail <= count; i += 4) {
    auto* d = reinterpret_cast<__m128i*>(dst + i);
    const __m128i erased = _mm_andnot_si128(_mm_loadu_si128(d), Widen4(mask + 3 * i));
    _mm_storeu_si128(d, _mm_xor_si128(erased, Widen4(pose + 3 * i)));
  }
  MaskedRowScalar(dst + i, mask + 3 * i, pose + 3 * i, count - i);
}

[[gnu::target("ssse3")]] void CopyRowSsse3(Pixel* dst, const std::uint8_t* src, int count) {
  int i = 0;
  for (; i + kSimdTail <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Widen4(src + 3 * i));
  CopyRowScalar(dst + i, src + 3 * i, count - i);
}

// The sprite draw itself, eight pixels at a time: two four-pixel shuffles, one per half.
constexpr int kAvx2Tail = 10;

[[gnu::target("avx2")]] inline __m256i Widen8(const std::uint8_t* src) {
  const __m256i order = _mm256_setr_epi8(0, 1, 2, -128, 3, 4, 5, -128, 6, 7, 8, -128, 9, 10, 11, -128,  //
                                         0, 1, 2, -128, 3, 4, 5, -128, 6, 7, 8, -128, 9, 10, 11, -128);
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 12));
  return _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1), order);
}

[[gnu::target("avx2")]] void MaskedRowAvx2(Pixel* dst, const std::uint8_t* mask, const std::uint8_t* pose, int count) {
  int i = 0;
  for (; i + kAvx2Tail <= count; i += 8) {
    auto* d = reinterpret_cast<__m256i*>(dst + i);
    const __m256i erased = _mm256_andnot_si256(_mm256_loadu_si256(d), Widen8(mask + 3 * i));
    _mm256_storeu_si256(d, _mm256_xor_si256(erased, Widen8(pose + 3 * i)));
  }
  MaskedRowScalar(dst + i, mask + 3 * i, pose + 3 * i, count - i);
}

// Each run is drawn eight pixels at a time to its end, not stopping short of
// it as a row's end needs: the sources go on past a run, so the loads stay
// inside them and only the stores keep to the run.
[[gnu::target("avx2")]] void DrawRunsRowAvx2(const RunsRow& r) {
  for (const MaskRuns::Run& run : r.runs) {
    const int begin = std::max<int>(run.begin, r.from);
    const int end = std::min<int>(run.end, r.to);
    if (begin >= end || run.kind == MaskRuns::Kind::Keep) continue;
    Pixel* at = r.row + (begin - r.from);
    int c = begin;
    if (run.kind == MaskRuns::Kind::Copy) {
      for (; c + 8 <= end && c + kAvx2Tail <= r.readable; c += 8, at += 8) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), Widen8(r.pose + 3 * c));
      }
      CopyRowScalar(at, r.pose + 3 * c, end - c);
    } else {
      for (; c + 8 <= end && c + kAvx2Tail <= r.readable; c += 8, at += 8) {
        auto* d = reinterpret_cast<__m256i*>(at);
        const __m256i erased = _mm256_andnot_si256(_mm256_loadu_si256(d), Widen8(r.mask + 3 * c));
        _mm256_storeu_si256(d, _mm256_xor_si256(erased, Widen8(r.pose + 3 * c)));
      }
      MaskedRowScalar(at, r.mask + 3 * c, r.pose + 3 * c, end - c);
    }
  }
}

// The kinds of `chunks` runs of eight pixels, each Full where its pixels differ.
[[gnu::target("avx2")]] void ChunkKindsAvx2(const std::uint8_t* mask, const std::uint8_t* pose, int chunks,
                                            MaskRuns::Kind* out) {
  const __m256i white = _mm256_set1_epi32(static_cast<int>(kWhite));
  for (int c = 0; c < chunks; ++c) {
    const __m256i m = Widen8(mask + 24 * c);
    if (_mm256_testz_si256(m, m)) {
      out[c] = MaskRuns::Kind::Copy;
    } else {
      out[c] = _mm256_testc_si256(_mm256_and_si256(m, Widen8(pose + 24 * c)), white) ? MaskRuns::Kind::Keep
                                                                                     : MaskRuns::Kind::Full;
    }
  }
}

bool Supported(KernelTier tier) {
  switch (tier) {
    case KernelTier::kScalar:
      return true;
    case KernelTier::kSsse3:
      return __builtin_cpu_supports("ssse3");
    case KernelTier::kAvx2:
      return __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("avx2");
  }
  return false;
}

#else

bool Supported(KernelTier tier) { return tier == KernelTier::kScalar; }
void ChunkKindsAvx2(const std::uint8_t*, const std::uint8_t*, int, MaskRuns::Kind*) {}
constexpr int kAvx2Tail = 10;

#endif

KernelTier Best() {
  for (KernelTier tier : {KernelTier::kAvx2, KernelTier::kSsse3}) {
    if (Supported(tier)) return tier;
  }
  return KernelTier::kScalar;
}

std::atomic<KernelTier>& Active() {
  static std::atomic<KernelTier> active{Best()};
  return active;
}

bool HasAvx2() { return Active().load(std::memory_order_relaxed) == KernelTier::kAvx2; }

const RowKernels& Kernels() {
  static const RowKernels kScalarKernels{EraseRowScalar, InvertRowScalar, MaskedRowScalar,
                                         DrawRunsRow<MaskedRowScalar, CopyRowScalar>};
#if defined(__x86_64__) || defined(__i386__)
  static const RowKernels kSsse3Kernels{EraseRowSsse3, InvertRowSsse3, MaskedRowSsse3,
                                        DrawRunsRow<MaskedRowSsse3, CopyRowSsse3>};
  static const RowKernels kAvx2Kernels{EraseRowSsse3, InvertRowSsse3, MaskedRowAvx2, DrawRunsRowAvx2};
  switch (Active().load(std::memory_order_relaxed)) {
    case KernelTier::kAvx2:
      return kAvx2Kernels;
    case KernelTier::kSsse3:
      return kSsse3Kernels;
    case KernelTier::kScalar:
      break;
  }
#endif
  return kScalarKernels;
}

// The clipped rectangle, in surface coordinates.
struct Clip {
  int left, top, right, bottom;
  bool empty() const { return left >= right || top >= bottom; }
};

Clip ClipToSurface(int x, int y, int w, int h) {
  return {std::max(x, 0), std::max(y, 0), std::min(x + w, kScreenWidth), std::min(y + h, kScreenHeight)};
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

KernelTier BestKernelTier() { return Best(); }

bool UseKernelTier(KernelTier tier) {
  if (!Supported(tier)) return false;
  Active().store(tier, std::memory_order_relaxed);
  return true;
}

void Surface::BitBlt(int x, int y, int w, int h, const BitmapView& source, RasterOp op) {
  const Clip clip = ClipToSurface(x, y, w, h);
  if (clip.empty()) return;
  const RowKernels& kernels = Kernels();
  const SourceRowFn rowOp = op == RasterOp::SrcErase ? kernels.erase : kernels.invert;
  const int span = clip.right - clip.left;
  const int sx0 = clip.left - x;
  for (int dy = clip.top; dy < clip.bottom; ++dy) {
    const int sy = dy - y;
    Pixel* row = pixels_.data() + Index(clip.left, dy);
    const int inside = InsideCount(source, sx0, sy, span);
    if (inside > 0) rowOp(row, SourceAt(source, sx0, sy), inside);
    // White source: both operations give NOT destination here, so a mask and
    // pose pair leaves these pixels as they were.
    for (int i = inside; i < span; ++i) row[i] = ~row[i] & kWhite;
  }
  dirty_ = true;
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
  const Clip clip = ClipToSurface(x, y, w, h);
  if (clip.empty()) return;
  const RowKernels& kernels = Kernels();
  const int span = clip.right - clip.left;
  const int sx0 = clip.left - x;
  for (int dy = clip.top; dy < clip.bottom; ++dy) {
    const int sy = dy - y;
    Pixel* row = pixels_.data() + Index(clip.left, dy);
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
  dirty_ = true;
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
