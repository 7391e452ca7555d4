#include "platform/sdl/backlog_layer.h"

#include <SDL_ttf.h>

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
  touched.push_back(SDL_Rect{0, 0, kScreenWidth, kScreenHeight});
  if (!shown_) {
    DropRenderings();
    return;
  }
  const LabelCache::TextStyle style = labels_.StyleOf(layoutOf_);
  const int lineSkip = TTF_FontLineSkip(style.font);
  // From the newest up, as many whole entries as the panel holds, the newest
  // at least.
  int bottom = kBottom;
  std::size_t first = entries_.size();
  while (first > 0) {
    Entry& e = entries_[first - 1];
    if (e.lines.empty()) Lay(e, style, lineSkip);
    const int top = bottom - static_cast<int>(e.lines.size()) * lineSkip;
    if (top < kTop && first < entries_.size()) break;
    if (!e.rendered) Render(renderer, e, style);
    for (std::size_t k = 0; k < e.lines.size(); ++k) {
      e.lines[k].where.x = style.x;
      e.lines[k].where.y = top + static_cast<int>(k) * lineSkip;
    }
    bottom = top - kEntryGap;
    --first;
  }
  for (std::size_t i = 0; i < first; ++i) Drop(entries_[i]);
  firstInView_ = first;
}

void BacklogLayer::Draw(SDL_Renderer* renderer, const SDL_Rect& area) const {
  if (!shown_) return;
  SDL_RenderSetClipRect(renderer, &area);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, kPanel.r, kPanel.g, kPanel.b, kPanel.a);
  SDL_RenderFillRect(renderer, &area);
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
