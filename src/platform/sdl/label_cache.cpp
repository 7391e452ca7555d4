#include "platform/sdl/label_cache.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/fatal.h"
#include "platform/sdl/text_wrap.h"
#include "platform/sdl/trace.h"
#include "platform/utf.h"

namespace velmora::platform {

namespace {

constexpr Pixel kTextColour = kWhite;
constexpr SDL_Color kTextColor{(kTextColour >> 16) & 0xFF, (kTextColour >> 8) & 0xFF, kTextColour & 0xFF, 255};

// What a label under the pointer looks like: its white warmed, and deeper
// while a button is held on it. The text is rendered white and coloured as
// it is drawn, so a look costs no rendering.
SDL_Color LookColour(LabelLook look) {
  switch (look) {
    case LabelLook::Hovered:
      return {255, 224, 160, 255};
    case LabelLook::Pressed:
      return {240, 168, 80, 255};
    case LabelLook::Plain:
      break;
  }
  return kTextColor;
}

}  // namespace

LabelId LabelCache::Add(const LabelDesc& desc) {
  labels_.push_back(Label{desc, Utf16ToUtf8(desc.caption), {}, true, {}, {}, nullptr});
  return static_cast<LabelId>(labels_.size() - 1);
}

bool LabelCache::SetCaption(LabelId label, std::u16string_view caption, std::u16string_view layoutAs) {
  Label& l = labels_.at(static_cast<std::size_t>(label));
  if (l.desc.caption == caption) return false;
  l.desc.caption = caption;
  l.utf8 = Utf16ToUtf8(caption);
  // A start that ends inside a character pair is laid out on its own.
  const bool typed = !caption.empty() && layoutAs.size() > caption.size() && layoutAs.starts_with(caption) &&
                     !(caption.back() >= 0xD800 && caption.back() < 0xDC00);
  l.layoutUtf8 = typed ? Utf16ToUtf8(layoutAs) : std::string();
  l.changed = true;
  if constexpr (kTrace) TraceLine("caption " + std::to_string(label) + " " + l.utf8);
  return true;
}

const std::u16string& LabelCache::Caption(LabelId label) const {
  return labels_.at(static_cast<std::size_t>(label)).desc.caption;
}

void LabelCache::SetLook(LabelId label, LabelLook look) {
  Label& l = labels_.at(static_cast<std::size_t>(label));
  if (l.look == look) return;
  l.look = look;
  l.lookChanged = true;
}

SDL_Rect LabelCache::TextEnd(LabelId label) const {
  const Label& l = labels_.at(static_cast<std::size_t>(label));
  const Rect& r = l.desc.rect;
  for (auto line = l.lines.rbegin(); line != l.lines.rend(); ++line) {
    if (line->texture) return SDL_Rect{r.x + line->where.x + line->where.w, r.y + line->where.y, 0, line->where.h};
  }
  return SDL_Rect{r.x, r.y, 0, 0};
}

LabelCache::TextStyle LabelCache::StyleOf(LabelId label) {
  Label& l = labels_.at(static_cast<std::size_t>(label));
  if (!l.font) l.font = FontFor(l.desc);
  const Rect& r = l.desc.rect;
  return {l.font, r.x, l.desc.textWidth > 0 ? std::min(l.desc.textWidth, r.width) : r.width, l.desc.font.pixelSize};
}

TTF_Font* LabelCache::FontAt(LabelId label, int pixelSize, FontLibrary::Hinting hinting) {
  const Label& l = labels_.at(static_cast<std::size_t>(label));
  FontSpec resized = l.desc.font;
  resized.pixelSize = pixelSize;
  return Fonts().Get(resized, hinting);
}

bool LabelCache::AnyChanged() const {
  return std::any_of(labels_.begin(), labels_.end(), [](const Label& l) { return l.changed || l.lookChanged; });
}

int LabelCache::At(int x, int y) const {
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    if (labels_[i].desc.rect.Contains(x, y)) return static_cast<int>(i);
  }
  return -1;
}

void LabelCache::RenderChanged(SDL_Renderer* renderer, std::vector<SDL_Rect>& touched) {
  for (Label& label : labels_) {
    if (label.changed) Render(renderer, label, touched);
    if (label.lookChanged) {
      label.lookChanged = false;
      const Rect& r = label.desc.rect;
      touched.push_back(SDL_Rect{r.x, r.y, r.width, r.height});
    }
  }
}

void LabelCache::Draw(SDL_Renderer* renderer, const SDL_Rect& area) const {
  for (const Label& label : labels_) DrawLabel(renderer, label, area);
}

void LabelCache::DropRenderings() {
  for (Label& label : labels_) {
    label.lines.clear();
    label.changed = true;
  }
}

void LabelCache::PrepareFonts() {
  if (fonts_ || fontsLoading_.valid()) return;
  fontsLoading_ = std::async(std::launch::async, [] { return std::make_unique<FontLibrary>(); });
}

void LabelCache::ReleaseFonts() {
  for (Label& label : labels_) {
    label.typed = {};  // measured with fonts about to go
    label.font = nullptr;
  }
  if (fontsLoading_.valid()) {
    try {
      fontsLoading_.get();
    } catch (const FatalError&) {
      // Never used: nobody needs to hear that they could not be read.
    }
  }
  fonts_.reset();
}

FontLibrary& LabelCache::Fonts() {
  if (!fonts_) fonts_ = fontsLoading_.valid() ? fontsLoading_.get() : std::make_unique<FontLibrary>();
  return *fonts_;
}

TTF_Font* LabelCache::FontFor(const LabelDesc& desc) { return Fonts().Get(desc.font); }

// Lays the label out again and draws the lines whose text changed: the
// typewriter only ever extends the last line or starts a new one.
void LabelCache::Render(SDL_Renderer* renderer, Label& label, std::vector<SDL_Rect>& touched) {
  label.changed = false;
  const Rect& r = label.desc.rect;
  const TouchArea touch = [&](const SDL_Rect& where) {
    if (where.w > 0 && where.h > 0) touched.push_back(SDL_Rect{where.x + r.x, where.y + r.y, where.w, where.h});
  };
  if (label.utf8.empty()) {
    for (const LineTexture& line : label.lines) touch(line.where);
    label.lines.clear();
    return;
  }
  // Found once per label: the fonts live as long as the cache keeps them.
  if (!label.font) label.font = FontFor(label.desc);
  TTF_Font* font = label.font;
  const TextBox box = TextBoxOf(font, label.desc);
  const std::string what = std::string("the text of ") + label.desc.name;
  std::vector<std::string> lines;
  bool typing = false;    // the caption is the start of the text it is laid out as
  int squeezedWidth = 0;  // where a one-line caption is narrowed to fit, the width it is drawn at
  FontSpec smallerFont = label.desc.font;
  const auto widthAt = [this, font, &label, &smallerFont](int pixelSize, std::string_view text) {
    if (pixelSize == label.desc.font.pixelSize) return fonts_->Width(font, text);
    smallerFont.pixelSize = pixelSize;
    return fonts_->Width(fonts_->Resized(smallerFont), text);
  };
  if (auto smaller = FitOnOneLine(label.utf8, box, label.desc.font.pixelSize, widthAt)) {
    smallerFont.pixelSize = smaller->pixelSize;
    font = fonts_->Resized(smallerFont);
    if (smaller->width < fonts_->Width(font, smaller->line)) squeezedWidth = smaller->width;
    lines.push_back(std::move(smaller->line));
  } else if (!label.layoutUtf8.empty()) {
    label.typed.LayOut(label.layoutUtf8, font, box, *fonts_);
    lines = label.typed.layout().LinesTyped(label.utf8.size());
    typing = true;
  } else {
    lines = WrapLines(label.utf8, box, [this, font](std::string_view text) { return fonts_->Width(font, text); });
  }
  for (std::size_t i = lines.size(); i < label.lines.size(); ++i) touch(label.lines[i].where);
  label.lines.resize(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    LineTexture& line = label.lines[i];
    if (!line.showsStart && line.text == lines[i]) continue;
    const SDL_Rect before = line.where;
    if (lines[i].empty()) {  // nothing to draw: a blank line between others
      touch(before);
      line = {};
      continue;
    }
    if (typing && label.typed.ShowStart(line, i, lines[i], renderer, what, touch, linesRendered_)) continue;
    // The caption typed whole is laid out as any caption is; a line typed from
    // one rendering shows the rest of it.
    if (font == label.font && squeezedWidth == 0 && ShowUpTo(line, *fonts_, font, lines[i], lines[i], touch)) continue;
    auto [texture, text] = RenderText(renderer, font, lines[i], what);
    if (squeezedWidth > 0) SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    const int width = squeezedWidth > 0 ? squeezedWidth : text->w;
    const SDL_Rect where{0, static_cast<int>(i) * box.lineSkip, width, text->h};
    // Renderings drawn at their own width compare pixel for pixel; a squeezed
    // one is drawn anew wholly.
    const bool natural = width == text->w && line.pixels && before.w == line.pixels->w;
    if (natural && before.x == where.x && before.y == where.y) {
      const SDL_Rect changed = ChangedArea(line.pixels.get(), text.get());
      touch(SDL_Rect{where.x + changed.x, where.y + changed.y, changed.w, changed.h});
    } else {
      SDL_Rect both = where;
      if (before.w > 0 && before.h > 0) SDL_UnionRect(&before, &where, &both);
      touch(both);
    }
    line = LineTexture{std::move(lines[i]), std::move(texture), std::move(text), where, false, {}};
    ++linesRendered_;
  }
}

// The lines never reach past the label: they are clipped to it.
void LabelCache::DrawLabel(SDL_Renderer* renderer, const Label& label, const SDL_Rect& area) {
  const Rect& r = label.desc.rect;
  const SDL_Rect own{r.x, r.y, r.width, r.height};
  SDL_Rect clip;
  if (!SDL_IntersectRect(&own, &area, &clip)) return;
  SDL_RenderSetClipRect(renderer, &clip);
  const SDL_Color colour = LookColour(label.look);
  for (const LineTexture& line : label.lines) {
    if (!line.texture) continue;
    SDL_SetTextureColorMod(line.texture.get(), colour.r, colour.g, colour.b);
    SDL_Rect dst = line.where;
    dst.x += r.x;
    dst.y += r.y;
    const SDL_Rect shownPart{0, 0, line.where.w, line.where.h};
    SDL_RenderCopy(renderer, line.texture.get(), line.showsStart ? &shownPart : nullptr, &dst);
  }
}

}  // namespace velmora::platform
