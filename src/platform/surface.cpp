#include "platform/surface.h"

#include <algorithm>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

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

using EraseRowFn = void (*)(Pixel*, const std::uint8_t*, int);
using MaskedRowFn = void (*)(Pixel*, const std::uint8_t*, const std::uint8_t*, int);

struct RowKernels {
  EraseRowFn erase;
  EraseRowFn invert;
  MaskedRowFn masked;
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

// The sprite draw itself, eight pixels at a time: two four-pixel shuffles, one per half.
constexpr int kAvx2Tail = 10;

[[gnu::target("avx2")]] inline __m256i Widen8(const std::uint8_t* src) {
  const __m256i order = _mm256_setr_epi8(0, 1, 2, -128, 3, 4, 5, -128, 6, 7, 8, -128, 9, 10, 11, -128,  //
                                         0, 1, 2, -128, 3, 4, 5, -128, 6, 7, 8, -128, 9, 10, 11, -128);
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 12));
  return _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1), order);
}

[[gnu::target("avx2")]] void MaskedRowAvx2(Pixel* dst, const std::uint8_t* mask, const std::uint8_t* pose,
                                           int count) {
  int i = 0;
  for (; i + kAvx2Tail <= count; i += 8) {
    auto* d = reinterpret_cast<__m256i*>(dst + i);
    const __m256i erased = _mm256_andnot_si256(_mm256_loadu_si256(d), Widen8(mask + 3 * i));
    _mm256_storeu_si256(d, _mm256_xor_si256(erased, Widen8(pose + 3 * i)));
  }
  MaskedRowScalar(dst + i, mask + 3 * i, pose + 3 * i, count - i);
}

const RowKernels& Kernels() {
  static const RowKernels kernels = [] {
    if (!__builtin_cpu_supports("ssse3")) return RowKernels{EraseRowScalar, InvertRowScalar, MaskedRowScalar};
    return RowKernels{EraseRowSsse3, InvertRowSsse3,
                      __builtin_cpu_supports("avx2") ? MaskedRowAvx2 : MaskedRowSsse3};
  }();
  return kernels;
}

#else

const RowKernels& Kernels() {
  static const RowKernels kernels{EraseRowScalar, InvertRowScalar, MaskedRowScalar};
  return kernels;
}

#endif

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

void Surface::BitBlt(int x, int y, int w, int h, const BitmapView& source, RasterOp op) {
  const Clip clip = ClipToSurface(x, y, w, h);
  if (clip.empty()) return;
  const RowKernels& kernels = Kernels();
  const EraseRowFn rowOp = op == RasterOp::SrcErase ? kernels.erase : kernels.invert;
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
    if (both > 0) kernels.masked(row, SourceAt(mask, sx0, sy), SourceAt(pose, sx0, sy), both);
    // Where only one bitmap reaches, the other reads white; where neither
    // does, the pair leaves the screen as it was.
    for (int i = both; i < maskInside; ++i) {
      row[i] = kWhite ^ (Load24(SourceAt(mask, sx0 + i, sy)) & ~row[i] & kWhite);
    }
    for (int i = both; i < poseInside; ++i) row[i] = Load24(SourceAt(pose, sx0 + i, sy)) ^ (~row[i] & kWhite);
  }
  dirty_ = true;
}

}  // namespace velmora::platform
