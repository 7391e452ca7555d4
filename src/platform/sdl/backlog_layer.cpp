#include "platform/sdl/backlog_layer.h"

#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sdl/text_wrap.h"
#include "platform/utf.h"

namespace velmora::platform {

namespace {

constexpr SDL_Color kPanel{0, 0, 16, 240};      // over the picture, which shows through dimly
constexpr SDL_Color kName{255, 224, 160, 255};  // warm, set apart from the text under it
constexpr int kTop = 16;
constexpr int kBottom = kScreenHeight - 20;
constexpr int kEntryGap = 10;
constexpr int kTallest = 100000;  // an entry is never cut: it shows whole or not at all

}  // namespace

void BacklogLayer::Show(LabelId layoutOf, std::span<const BacklogEntry> entries) {
  layoutOf_ = layoutOf;
  shown_ = true;
  pending_ = true;
  // Entries are kept while their text stays: moving by a line renders one.
  entries_.resize(entries.size());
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
  for (Line& line : entry.lines) line.texture.reset();
  entry.rendered = false;
}

void BacklogLayer::DropRenderings() {
  for (Entry& e : entries_) Drop(e);
  drawnLines_.reset();
  // Still open, it is rendered again on the next renderer.
  pending_ = shown_;
}

void BacklogLayer::Lay(Entry& entry, const LabelCache::TextStyle& style, int lineSkip) {
  if (!entry.speaker.empty()) entry.lines.push_back(Line{Utf16ToUtf8(entry.speaker), true, nullptr, {}});
  const TextBox box{style.width, kTallest, lineSkip, TTF_FontHeight(style.font)};
  const MeasureText measure = [this, &style](std::string_view piece) { return labels_.Width(style.font, piece); };
  for (std::string& utf8 : WrapLines(Utf16ToUtf8(entry.text), box, measure)) {
    entry.lines.push_back(Line{std::move(utf8), false, nullptr, {}});
  }
  if (entry.lines.empty()) entry.lines.emplace_back();  // an empty line still takes its place
}

void BacklogLayer::Render(SDL_Renderer* renderer, Entry& entry, const LabelCache::TextStyle& style) {
  entry.rendered = true;
  for (Line& line : entry.lines) {
    if (line.utf8.empty()) continue;
    auto [texture, pixels] = RenderText(renderer, style.font, line.utf8, "the history");
    line.texture = std::move(texture);
    if (line.name) SDL_SetTextureColorMod(line.texture.get(), kName.r, kName.g, kName.b);
    line.where.w = pixels->w;
    line.where.h = pixels->h;
    ++linesRendered_;
  }
}

void BacklogLayer::Update(SDL_Renderer* renderer, std::vector<SDL_Rect>& touched) {
  if (!pending_) return;
  pending_ = false;
  if (!shown_) {
    touched.push_back(SDL_Rect{0, 0, kScreenWidth, kScreenHeight});
    DropRenderings();
    return;
  }
  const LabelCache::TextStyle style = labels_.StyleOf(layoutOf_);
  const int lineSkip = TTF_FontLineSkip(style.font);
  // From the newest up, as many whole entries as the panel holds, the newest
  // at least.
  int bottom = kBottom;
  std::size_t first = entries_.size();
  std::optional<SDL_Rect> lines;
  while (first > 0) {
    Entry& e = entries_[first - 1];
    if (e.lines.empty()) Lay(e, style, lineSkip);
    const int top = bottom - static_cast<int>(e.lines.size()) * lineSkip;
    if (top < kTop && first < entries_.size()) break;
    if (!e.rendered) Render(renderer, e, style);
    for (std::size_t k = 0; k < e.lines.size(); ++k) {
      Line& line = e.lines[k];
      line.where.x = style.x;
      line.where.y = top + static_cast<int>(k) * lineSkip;
      if (!line.texture) continue;
      if (lines) {
        SDL_UnionRect(&*lines, &line.where, &*lines);
      } else {
        lines = line.where;
      }
    }
    bottom = top - kEntryGap;
    --first;
  }
  for (std::size_t i = 0; i < first; ++i) Drop(entries_[i]);
  firstInView_ = first;
  // Moved while open, the panel stays as it was around the lines: a notch
  // draws again where lines left and where they came, not the whole picture.
  if (!drawnLines_) {
    touched.push_back(SDL_Rect{0, 0, kScreenWidth, kScreenHeight});
  } else if (lines) {
    SDL_Rect area;
    SDL_UnionRect(&*drawnLines_, &*lines, &area);
    touched.push_back(area);
  } else {
    touched.push_back(*drawnLines_);
  }
  drawnLines_ = lines ? lines : SDL_Rect{0, 0, 0, 0};
}

void BacklogLayer::Draw(SDL_Renderer* renderer, SDL_Surface* picture, const SDL_Rect& area) const {
  if (!shown_) return;
  // The panel darkens every pixel of the area alike: blended here, red and
  // blue side by side in one word, in a loop the compiler widens, where the
  // renderer's blended fill took a fifth of a notch.
  SDL_RenderFlush(renderer);
  constexpr std::uint32_t kThrough = 255 - kPanel.a;
  constexpr std::uint32_t kRedBlue = (kPanel.r * kPanel.a + 127u) << 16 | (kPanel.b * kPanel.a + 127u);
  constexpr std::uint32_t kGreen = kPanel.g * kPanel.a + 127u;
  // x / 255 in each 16-bit half, for x below 65280.
  const auto by255 = [](std::uint32_t x) { return ((x + ((x >> 8) & 0x00FF00FFu) + 0x00010001u) >> 8) & 0x00FF00FFu; };
  auto* const pixels = static_cast<std::uint8_t*>(picture->pixels);
  const std::ptrdiff_t pitch = picture->pitch;
  const int width = area.w;
  for (int y = area.y; y < area.y + area.h; ++y) {
    // Held apart from the area, which the stores could otherwise alias.
    std::uint32_t* const row = reinterpret_cast<std::uint32_t*>(pixels + y * pitch) + area.x;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = row[x];
      const std::uint32_t redBlue = by255((p & 0x00FF00FFu) * kThrough + kRedBlue);
      const std::uint32_t green = by255(((p >> 8) & 0xFFu) * kThrough + kGreen);
      row[x] = redBlue | green << 8;
    }
  }
  SDL_RenderSetClipRect(renderer, &area);
  for (std::size_t i = firstInView_; i < entries_.size(); ++i) {
    for (const Line& line : entries_[i].lines) {
      SDL_Rect overlap;
      if (line.texture && SDL_IntersectRect(&line.where, &area, &overlap)) {
        SDL_RenderCopy(renderer, line.texture.get(), nullptr, &line.where);
      }
    }
  }
}

}  // namespace velmora::platform
