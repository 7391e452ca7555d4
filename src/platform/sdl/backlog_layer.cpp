#include "platform/sdl/backlog_layer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/sdl/line_texture.h"
#include "platform/sdl/sdl_ptr.h"
#include "platform/sdl/text_wrap.h"
#include "platform/surface_kernels.h"
#include "platform/utf.h"

namespace velmora::platform {

namespace {

constexpr SDL_Color kPanel{0, 0, 16, 240};      // over the picture, which shows through dimly
constexpr SDL_Color kText{255, 255, 255, 255};  // as the message window's
constexpr SDL_Color kName{255, 224, 160, 255};  // warm, set apart from the text under it
constexpr int kTop = 16;
constexpr int kBottom = kScreenHeight - 20;
constexpr int kEntryGap = 10;
constexpr int kTallest = 100000;  // an entry is never cut: it shows whole or not at all

// x / 255 in each 16-bit half of a word, for x below 65280.
constexpr std::uint32_t By255(std::uint32_t x) {
  return ((x + ((x >> 8) & 0x00FF00FFu) + 0x00010001u) >> 8) & 0x00FF00FFu;
}

constexpr std::uint32_t Word(SDL_Color c) {
  return static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

// round(x / 255) for x up to 255 * 255, as the vector form computes it.
constexpr std::uint32_t Div255(std::uint32_t x) {
  const std::uint32_t t = x + 128;
  return (t + (t >> 8)) >> 8;
}

void CoverScalar(std::uint32_t* row, const std::uint8_t* alpha, int count, std::uint32_t colour) {
  for (int x = 0; x < count; ++x) {
    const std::uint32_t a = alpha[x], through = 255 - a, p = row[x];
    std::uint32_t out = 0;
    for (const int shift : {0, 8, 16}) {
      out |= Div255(((p >> shift) & 0xFFu) * through + ((colour >> shift) & 0xFFu) * a) << shift;
    }
    row[x] = out;
  }
}

#if defined(__x86_64__)
// Four pixels' channels, sixteen bits each, under `paint` by `cover`.
[[gnu::target("avx2")]] inline __m256i Blend16Avx2(__m256i under, __m256i cover, __m256i paint) {
  const __m256i full = _mm256_set1_epi16(255), half = _mm256_set1_epi16(128);
  const __m256i sum = _mm256_add_epi16(
      _mm256_add_epi16(_mm256_mullo_epi16(under, _mm256_sub_epi16(full, cover)), _mm256_mullo_epi16(paint, cover)),
      half);
  return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_srli_epi16(sum, 8)), 8);
}

// Eight pixels at once in sixteen-bit channels, the coverage spread over each
// pixel's channels; exactly CoverScalar.
[[gnu::target("avx2")]] void Cover8Avx2(std::uint32_t* row, const std::uint8_t* alpha, std::uint32_t colour) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i paint = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(colour)), zero);
  std::uint64_t eight;
  std::memcpy(&eight, alpha, sizeof eight);
  const __m256i a = _mm256_mullo_epi32(_mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(eight))),
                                       _mm256_set1_epi32(0x010101));
  auto* const at = reinterpret_cast<__m256i*>(row);
  const __m256i under = _mm256_loadu_si256(at);
  const __m256i low = Blend16Avx2(_mm256_unpacklo_epi8(under, zero), _mm256_unpacklo_epi8(a, zero), paint);
  const __m256i high = Blend16Avx2(_mm256_unpackhi_epi8(under, zero), _mm256_unpackhi_epi8(a, zero), paint);
  _mm256_storeu_si256(at, _mm256_packus_epi16(low, high));
}

void Cover8Sse2(std::uint32_t* row, const std::uint8_t* alpha, std::uint32_t colour) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i paint = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
  const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
  const auto blend = [&](__m128i under, __m128i cover) {
    const __m128i sum = _mm_add_epi16(
        _mm_add_epi16(_mm_mullo_epi16(under, _mm_sub_epi16(full, cover)), _mm_mullo_epi16(paint, cover)), half);
    return _mm_srli_epi16(_mm_add_epi16(sum, _mm_srli_epi16(sum, 8)), 8);
  };
  for (int half4 = 0; half4 < 8; half4 += 4) {
    std::uint32_t four;
    std::memcpy(&four, alpha + half4, sizeof four);
    __m128i a = _mm_cvtsi32_si128(static_cast<int>(four));
    a = _mm_unpacklo_epi8(a, a);
    a = _mm_unpacklo_epi16(a, a);
    auto* const at = reinterpret_cast<__m128i*>(row + half4);
    const __m128i under = _mm_loadu_si128(at);
    const __m128i low = blend(_mm_unpacklo_epi8(under, zero), _mm_unpacklo_epi8(a, zero));
    const __m128i high = blend(_mm_unpackhi_epi8(under, zero), _mm_unpackhi_epi8(a, zero));
    _mm_storeu_si128(at, _mm_packus_epi16(low, high));
  }
}
#endif

void Cover8Scalar(std::uint32_t* row, const std::uint8_t* alpha, std::uint32_t colour) {
  CoverScalar(row, alpha, 8, colour);
}

using Cover8 = void (*)(std::uint32_t*, const std::uint8_t*, std::uint32_t);
// As the surface's kernels: the tier in use, SSE2 standing for the middle one.
Cover8 ActiveCover8() {
#if defined(__x86_64__)
  switch (ActiveKernelTier()) {
    case KernelTier::Avx2:
      return Cover8Avx2;
    case KernelTier::Ssse3:
      return Cover8Sse2;
    case KernelTier::Scalar:
      break;
  }
#endif
  return Cover8Scalar;
}

// The rows the rectangles cover, each from the leftmost to the rightmost
// reach of those on it, as bands of rows alike: what a notch draws again
// leaves out the rows between lines and the room right of short ones.
void RowBands(const std::vector<Rect>& rects, std::vector<Rect>& bands) {
  if (rects.empty()) return;
  int top = rects[0].y, bottom = rects[0].bottom();
  for (const Rect& r : rects) {
    top = std::min(top, r.y);
    bottom = std::max(bottom, r.bottom());
  }
  struct Span {
    int left = std::numeric_limits<int>::max(), right = std::numeric_limits<int>::min();
    bool operator==(const Span&) const = default;
  };
  std::vector<Span> rows(static_cast<std::size_t>(bottom - top));
  for (const Rect& r : rects) {
    for (int y = r.y; y < r.bottom(); ++y) {
      Span& s = rows[static_cast<std::size_t>(y - top)];
      s.left = std::min(s.left, r.x);
      s.right = std::max(s.right, r.right());
    }
  }
  for (std::size_t y = 0; y < rows.size();) {
    std::size_t end = y + 1;
    while (end < rows.size() && rows[end] == rows[y]) ++end;
    if (rows[y].left < rows[y].right) {
      bands.push_back(
          Rect{rows[y].left, top + static_cast<int>(y), rows[y].right - rows[y].left, static_cast<int>(end - y)});
    }
    y = end;
  }
}

}  // namespace

void BacklogLayer::Show(LabelId layoutOf, std::span<const BacklogEntry> entries) {
  layoutOf_ = layoutOf;
  shown_ = true;
  pending_ = true;
  // Entries are kept while their text stays: moving by a line renders one.
  // Those past the newest shown keep their layout, for when they come back:
  // wrapping a line measures it at every place it may break.
  if (entries_.size() < entries.size()) entries_.resize(entries.size());
  for (std::size_t i = entries.size(); i < count_; ++i) Drop(entries_[i]);
  count_ = entries.size();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Entry& e = entries_[i];
    if (e.speaker == entries[i].speaker && e.text == entries[i].text) continue;
    e = Entry{std::u16string(entries[i].speaker), std::u16string(entries[i].text), {}, false};
  }
}

void BacklogLayer::Hide() {
  if (!shown_) return;
  shown_ = false;
  pending_ = true;
}

void BacklogLayer::Drop(Entry& entry) {
  for (Line& line : entry.lines) line.glyphs.reset();
  entry.rendered = false;
}

void BacklogLayer::DropRenderings() {
  for (Entry& e : entries_) Drop(e);
  drawnLines_.reset();
  placed_.reset();
  // Still open, it is rendered again for the next screen.
  pending_ = shown_;
}

void BacklogLayer::Lay(Entry& entry, const LabelCache::TextStyle& style, int lineSkip) {
  if (!entry.speaker.empty()) entry.lines.push_back(Line{Utf16ToUtf8(entry.speaker), true, std::nullopt, {}});
  const TextBox box{style.width, kTallest, lineSkip, TTF_FontHeight(style.font)};
  const MeasureText measure = [this, &style](std::string_view piece) { return labels_.Width(style.font, piece); };
  for (std::string& utf8 : WrapLines(Utf16ToUtf8(entry.text), box, measure)) {
    entry.lines.push_back(Line{std::move(utf8), false, std::nullopt, {}});
  }
  if (entry.lines.empty()) entry.lines.emplace_back();  // an empty line still takes its place
}

void BacklogLayer::Render(Entry& entry, TTF_Font* screenFont) {
  entry.rendered = true;
  for (Line& line : entry.lines) {
    if (line.utf8.empty()) continue;
    const SdlSurfacePtr pixels = RenderTextPixels(screenFont, line.utf8, "the history");
    Glyphs g;
    g.width = pixels->w;
    g.height = pixels->h;
    g.stride = (g.width + Glyphs::kChunk - 1) / Glyphs::kChunk * Glyphs::kChunk;
    g.alpha.assign(static_cast<std::size_t>(g.stride) * static_cast<std::size_t>(g.height), 0);
    g.rowChunks.reserve(static_cast<std::size_t>(g.height) + 1);
    const Uint32 mask = pixels->format->Amask;
    const int shift = pixels->format->Ashift;
    for (int y = 0; y < g.height; ++y) {
      const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch);
      std::uint8_t* to = g.alpha.data() + static_cast<std::ptrdiff_t>(y) * g.stride;
      for (int x = 0; x < g.width; ++x) to[x] = static_cast<std::uint8_t>((from[x] & mask) >> shift);
      g.rowChunks.push_back(static_cast<std::uint32_t>(g.chunks.size()));
      for (int c = 0; c < g.stride; c += Glyphs::kChunk) {
        if (std::any_of(to + c, to + c + Glyphs::kChunk, [](std::uint8_t a) { return a != 0; })) {
          g.chunks.push_back(static_cast<std::uint16_t>(c));
        }
      }
    }
    g.rowChunks.push_back(static_cast<std::uint32_t>(g.chunks.size()));
    line.where.width = g.width;
    line.where.height = g.height;
    line.glyphs = std::move(g);
    ++linesRendered_;
  }
}

void BacklogLayer::Update(const ScreenFit& fit, std::vector<Rect>& pictureTouched, std::vector<Rect>& screenTouched) {
  if (!pending_) return;
  pending_ = false;
  const Rect whole{0, 0, kScreenWidth, kScreenHeight};
  if (!shown_) {
    pictureTouched.push_back(whole);
    DropRenderings();
    return;
  }
  placed_ = fit.placed();
  const LabelCache::TextStyle style = labels_.StyleOf(layoutOf_);
  const int lineSkip = TTF_FontLineSkip(style.font);
  // The font at the screen's scale of the picture, which the panel fills.
  const int screenPixels = std::max(
      1, static_cast<int>(std::lround(static_cast<double>(style.pixelSize) * fit.placed().height / kScreenHeight)));
  // At the labels' own size, drawn as they are; larger, the outlines as they fall.
  TTF_Font* const screenFont =
      labels_.FontAt(layoutOf_, screenPixels,
                     screenPixels > style.pixelSize ? FontLibrary::Hinting::None : FontLibrary::Hinting::Font);
  // From the newest up, as many whole entries as the panel holds, the newest
  // at least: laid out on the picture, as the message label lays its text out.
  int bottom = kBottom;
  std::size_t first = count_;
  std::vector<Rect> lines;
  while (first > 0) {
    Entry& e = entries_[first - 1];
    if (e.lines.empty()) Lay(e, style, lineSkip);
    const int top = bottom - static_cast<int>(e.lines.size()) * lineSkip;
    if (top < kTop && first < count_) break;
    if (!e.rendered) Render(e, screenFont);
    for (std::size_t k = 0; k < e.lines.size(); ++k) {
      Line& line = e.lines[k];
      line.where.x = fit.ScreenX(style.x);
      line.where.y = fit.ScreenY(top + static_cast<int>(k) * lineSkip);
      if (line.glyphs) {
        const Rect shown = line.where.Intersect(fit.placed());
        if (!shown.Empty()) lines.push_back(shown);
      }
    }
    bottom = top - kEntryGap;
    --first;
  }
  for (std::size_t i = 0; i < first; ++i) Drop(entries_[i]);
  firstInView_ = first;
  // Moved while open, the darkened picture stays as it was: a notch draws
  // again on the screen where lines left and where they came.
  if (!drawnLines_) {
    pictureTouched.push_back(whole);
  } else {
    drawnLines_->insert(drawnLines_->end(), lines.begin(), lines.end());
    RowBands(*drawnLines_, screenTouched);
  }
  drawnLines_ = std::move(lines);
}

void BacklogLayer::Darken(SDL_Renderer* renderer, SDL_Surface* picture, const Rect& area) const {
  if (!shown_) return;
  // Every pixel of the area alike, red and blue side by side in one word, in
  // a loop the compiler widens, where the renderer's blended fill took a
  // fifth of a notch.
  SDL_RenderFlush(renderer);
  constexpr std::uint32_t kThrough = 255 - kPanel.a;
  constexpr std::uint32_t kRedBlue = (kPanel.r * kPanel.a + 127u) << 16 | (kPanel.b * kPanel.a + 127u);
  constexpr std::uint32_t kGreen = kPanel.g * kPanel.a + 127u;
  auto* const pixels = static_cast<std::uint8_t*>(picture->pixels);
  const std::ptrdiff_t pitch = picture->pitch;
  const int width = area.width;
  for (int y = area.y; y < area.bottom(); ++y) {
    // Held apart from the area, which the stores could otherwise alias.
    std::uint32_t* const row = reinterpret_cast<std::uint32_t*>(pixels + y * pitch) + area.x;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = row[x];
      const std::uint32_t redBlue = By255((p & 0x00FF00FFu) * kThrough + kRedBlue);
      const std::uint32_t green = By255(((p >> 8) & 0xFFu) * kThrough + kGreen);
      row[x] = redBlue | green << 8;
    }
  }
}

void BacklogLayer::DrawLines(std::uint32_t* screen, int pitch, const Rect& area) const {
  if (!shown_ || !placed_) return;
  // Never past the picture, into the bars beside it.
  const Rect clip = area.Intersect(*placed_);
  const Cover8 cover8 = ActiveCover8();
  for (std::size_t i = firstInView_; i < count_; ++i) {
    for (const Line& line : entries_[i].lines) {
      if (!line.glyphs) continue;
      const Rect drawn = line.where.Intersect(clip);
      if (drawn.Empty()) continue;
      const Glyphs& g = *line.glyphs;
      const std::uint32_t colour = Word(line.name ? kName : kText);
      // Relative to the line: what is drawn of it, and how far a whole chunk
      // may reach, its padding drawn unchanged, inside the area.
      const int from = drawn.x - line.where.x, to = drawn.right() - line.where.x;
      const int reach = std::min(g.stride, clip.right() - line.where.x);
      for (int y = drawn.y; y < drawn.bottom(); ++y) {
        const auto gy = static_cast<std::size_t>(y - line.where.y);
        std::uint32_t* const row = screen + static_cast<std::ptrdiff_t>(y) * pitch + line.where.x;
        const std::uint8_t* const alpha = g.alpha.data() + gy * static_cast<std::size_t>(g.stride);
        for (std::uint32_t k = g.rowChunks[gy]; k < g.rowChunks[gy + 1]; ++k) {
          const int c = g.chunks[k];
          if (c >= from && c + Glyphs::kChunk <= reach) {
            cover8(row + c, alpha + c, colour);
          } else {
            const int first = std::max(c, from), end = std::min(c + Glyphs::kChunk, to);
            if (first < end) CoverScalar(row + first, alpha + first, end - first, colour);
          }
        }
      }
    }
  }
}

}  // namespace velmora::platform
