#include "platform/sdl/screen_fit.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/surface_kernels.h"

namespace velmora::platform {

namespace {

// The last picture pixel whose first screen pixel is at or before `offset`.
int PictureOffset(int offset, int source, int placed) {
  return static_cast<int>((static_cast<std::int64_t>(offset + 1) * source - 1) / placed);
}

// Exact at a weight of 0: a tap that only repeats a pixel blends it with itself.
std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  const std::uint32_t v = 256 - w;
  const std::uint32_t rb = (((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w + 0x800080u) >> 8) & 0xFF00FFu;
  const std::uint32_t g = (((a & 0xFF00u) * v + (b & 0xFF00u) * w + 0x8000u) >> 8) & 0xFF00u;
  return rb | g;
}

// One row of picture pixels blended across the screen's columns; then two
// such rows blended into a screen row. Branch-free: which taps blend follows
// no pattern the processor could predict.
void BlendColumnsScalar(const std::uint32_t* row, const std::int32_t* from, const std::int32_t* to,
                        const std::uint32_t* weight, int count, std::uint32_t* out) {
  for (int i = 0; i < count; ++i) out[i] = Lerp(row[from[i]], row[to[i]], weight[i]);
}
void BlendRowsScalar(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t weight, int count,
                     std::uint32_t* out) {
  for (int i = 0; i < count; ++i) out[i] = Lerp(upper[i], lower[i], weight);
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] inline __m256i Lerp8(__m256i a, __m256i b, __m256i w) {
  const __m256i rbMask = _mm256_set1_epi32(0xFF00FF), gMask = _mm256_set1_epi32(0xFF00);
  const __m256i v = _mm256_sub_epi32(_mm256_set1_epi32(256), w);
  __m256i rb = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_and_si256(a, rbMask), v),
                                _mm256_mullo_epi32(_mm256_and_si256(b, rbMask), w));
  rb = _mm256_and_si256(_mm256_srli_epi32(_mm256_add_epi32(rb, _mm256_set1_epi32(0x800080)), 8), rbMask);
  __m256i g = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_and_si256(a, gMask), v),
                               _mm256_mullo_epi32(_mm256_and_si256(b, gMask), w));
  g = _mm256_and_si256(_mm256_srli_epi32(_mm256_add_epi32(g, _mm256_set1_epi32(0x8000)), 8), gMask);
  return _mm256_or_si256(rb, g);
}

[[gnu::target("avx2")]] void BlendColumnsAvx2(const std::uint32_t* row, const std::int32_t* from,
                                              const std::int32_t* to, const std::uint32_t* weight, int count,
                                              std::uint32_t* out) {
  const auto* base = reinterpret_cast<const int*>(row);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i a = _mm256_i32gather_epi32(base, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i)), 4);
    const __m256i b = _mm256_i32gather_epi32(base, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + i)), 4);
    const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weight + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), Lerp8(a, b, w));
  }
  BlendColumnsScalar(row, from + i, to + i, weight + i, count - i, out + i);
}

[[gnu::target("avx2")]] void BlendRowsAvx2(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t weight,
                                           int count, std::uint32_t* out) {
  const __m256i w = _mm256_set1_epi32(static_cast<int>(weight));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(upper + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lower + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), Lerp8(a, b, w));
  }
  BlendRowsScalar(upper + i, lower + i, weight, count - i, out + i);
}

bool UseAvx2() { return ActiveKernelTier() == KernelTier::Avx2; }
#else
bool UseAvx2() { return false; }
void BlendColumnsAvx2(const std::uint32_t*, const std::int32_t*, const std::int32_t*, const std::uint32_t*, int,
                      std::uint32_t*) {}
void BlendRowsAvx2(const std::uint32_t*, const std::uint32_t*, std::uint32_t, int, std::uint32_t*) {}
#endif

}  // namespace

ScreenFit::ScreenFit(int screenWidth, int screenHeight, int pictureWidth, int pictureHeight)
    : screenWidth_(std::max(screenWidth, 1)),
      screenHeight_(std::max(screenHeight, 1)),
      pictureWidth_(pictureWidth),
      pictureHeight_(pictureHeight) {
  const std::int64_t w = screenWidth_, h = screenHeight_;
  if (w * pictureHeight_ >= h * pictureWidth_) {  // as wide as the picture's shape or wider
    placed_.height = screenHeight_;
    placed_.width = static_cast<int>((2 * h * pictureWidth_ + pictureHeight_) / (2 * pictureHeight_));
  } else {
    placed_.width = screenWidth_;
    placed_.height = static_cast<int>((2 * w * pictureHeight_ + pictureWidth_) / (2 * pictureWidth_));
  }
  placed_.width = std::clamp(placed_.width, 1, screenWidth_);
  placed_.height = std::clamp(placed_.height, 1, screenHeight_);
  placed_.x = (screenWidth_ - placed_.width) / 2;
  placed_.y = (screenHeight_ - placed_.height) / 2;
}

std::optional<PicturePoint> ScreenFit::ToPicture(int screenX, int screenY) const {
  const int x = screenX - placed_.x, y = screenY - placed_.y;
  if (x < 0 || y < 0 || x >= placed_.width || y >= placed_.height) return std::nullopt;
  return PicturePoint{PictureOffset(x, pictureWidth_, placed_.width), PictureOffset(y, pictureHeight_, placed_.height)};
}

int ScreenFit::ScreenX(int pictureX) const {
  return placed_.x + static_cast<int>(static_cast<std::int64_t>(pictureX) * placed_.width / pictureWidth_);
}
int ScreenFit::ScreenY(int pictureY) const {
  return placed_.y + static_cast<int>(static_cast<std::int64_t>(pictureY) * placed_.height / pictureHeight_);
}

PictureScaler::PictureScaler(const ScreenFit& fit)
    : placed_(fit.placed()),
      columns_(AxisTaps(fit.pictureWidth(), placed_.width)),
      rows_(AxisTaps(fit.pictureHeight(), placed_.height)),
      exact_(placed_.width % fit.pictureWidth() == 0 && placed_.height % fit.pictureHeight() == 0),
      upper_(static_cast<std::size_t>(placed_.width)),
      lower_(static_cast<std::size_t>(placed_.width)) {
  for (const Tap& tap : columns_) {
    columnFrom_.push_back(tap.from);
    columnTo_.push_back(tap.to);
    columnWeight_.push_back(tap.weight);
  }
}

std::vector<PictureScaler::Tap> PictureScaler::AxisTaps(int source, int placed) {
  std::vector<Tap> taps(static_cast<std::size_t>(placed));
  if (placed % source == 0) {
    const int k = placed / source;
    for (int o = 0; o < placed; ++o) taps[static_cast<std::size_t>(o)] = Tap{o / k, o / k, 0};
    return taps;
  }
  // Enlarged n times, nearest neighbour, the picture is `enlarged` pixels
  // long; output pixel o samples it linearly at its centre, which lies
  // ((2o + 1) * enlarged - placed) / (2 * placed) enlarged pixels from the
  // first pixel's centre. Only where two neighbours of the enlarged picture
  // come from different picture pixels is anything blended.
  const std::int64_t n = std::max(1, (placed + source - 1) / source);
  const std::int64_t enlarged = source * n;
  const std::int64_t den = 2 * static_cast<std::int64_t>(placed);
  for (int o = 0; o < placed; ++o) {
    const std::int64_t num = (2 * static_cast<std::int64_t>(o) + 1) * enlarged - placed;
    const std::int64_t e0 = std::min(num / den, enlarged - 1);
    const std::int64_t e1 = std::min(e0 + 1, enlarged - 1);
    const std::int64_t rem = num - e0 * den;
    Tap tap{static_cast<int>(e0 / n), static_cast<int>(e1 / n),
            static_cast<std::uint32_t>((512 * rem + den) / (2 * den))};
    if (tap.from == tap.to || tap.weight == 0) {
      tap = Tap{tap.from, tap.from, 0};
    } else if (tap.weight >= 256) {
      tap = Tap{tap.to, tap.to, 0};
    }
    taps[static_cast<std::size_t>(o)] = tap;
  }
  return taps;
}

Rect PictureScaler::Reach(const Rect& area) const {
  const auto span = [](const std::vector<Tap>& taps, int first, int end) {
    // Both ends of the taps grow with the output position.
    const auto begin = std::partition_point(taps.begin(), taps.end(), [&](const Tap& t) { return t.to < first; });
    const auto stop = std::partition_point(begin, taps.end(), [&](const Tap& t) { return t.from < end; });
    return std::pair<int, int>(static_cast<int>(begin - taps.begin()), static_cast<int>(stop - begin));
  };
  if (area.Empty()) return Rect{};
  const auto [x, width] = span(columns_, area.x, area.x + area.width);
  const auto [y, height] = span(rows_, area.y, area.y + area.height);
  if (width <= 0 || height <= 0) return Rect{};
  return Rect{placed_.x + x, placed_.y + y, width, height};
}

void PictureScaler::BlendRow(const std::uint32_t* sourceRow, int firstColumn, int columns, std::uint32_t* out) const {
  const auto c = static_cast<std::size_t>(firstColumn);
  if (exact_) {  // pixels only repeated: nothing to blend
    const std::int32_t* from = columnFrom_.data() + c;
    for (int i = 0; i < columns; ++i) out[i] = sourceRow[from[i]];
    return;
  }
  (UseAvx2() ? BlendColumnsAvx2 : BlendColumnsScalar)(sourceRow, columnFrom_.data() + c, columnTo_.data() + c,
                                                      columnWeight_.data() + c, columns, out);
}

void PictureScaler::Scale(const std::uint32_t* picture, int picturePitch, std::uint32_t* screen, int screenPitch,
                          const Rect& screenArea) {
  const int x0 = std::max(screenArea.x, placed_.x) - placed_.x;
  const int x1 = std::min(screenArea.x + screenArea.width, placed_.x + placed_.width) - placed_.x;
  const int y0 = std::max(screenArea.y, placed_.y) - placed_.y;
  const int y1 = std::min(screenArea.y + screenArea.height, placed_.y + placed_.height) - placed_.y;
  if (x1 <= x0 || y1 <= y0) return;
  const int columns = x1 - x0;
  const auto sourceRow = [&](int row) { return picture + static_cast<std::ptrdiff_t>(row) * picturePitch; };
  upperRow_ = lowerRow_ = -1;  // the picture may have changed since the last call
  const std::uint32_t* previous = nullptr;
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* out = screen + static_cast<std::ptrdiff_t>(placed_.y + y) * screenPitch + placed_.x + x0;
    const Tap& tap = rows_[static_cast<std::size_t>(y)];
    if (previous && tap == rows_[static_cast<std::size_t>(y - 1)]) {  // a repeated row
      std::memcpy(out, previous, static_cast<std::size_t>(columns) * sizeof(std::uint32_t));
    } else if (tap.weight == 0) {
      BlendRow(sourceRow(tap.from), x0, columns, out);
    } else {
      if (upperRow_ != tap.from) {
        if (lowerRow_ == tap.from) {
          std::swap(upper_, lower_);
          std::swap(upperRow_, lowerRow_);
        } else {
          BlendRow(sourceRow(tap.from), x0, columns, upper_.data());
          upperRow_ = tap.from;
        }
      }
      if (lowerRow_ != tap.to) {
        BlendRow(sourceRow(tap.to), x0, columns, lower_.data());
        lowerRow_ = tap.to;
      }
      (UseAvx2() ? BlendRowsAvx2 : BlendRowsScalar)(upper_.data(), lower_.data(), tap.weight, columns, out);
    }
    previous = out;
  }
}

}  // namespace velmora::platform
