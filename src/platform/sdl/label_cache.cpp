#include "platform/sdl/label_cache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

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

SDL_Rect ChangedArea(const SDL_Surface* before, const SDL_Surface* after) {
  const int width = std::max(before->w, after->w), height = std::max(before->h, after->h);
  const Uint32 alphaBefore = before->format->Amask, alphaAfter = after->format->Amask;
  const auto row = [](const SDL_Surface* s, int y) -> const Uint32* {
    return y < s->h ? static_cast<const Uint32*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * (s->pitch / 4) : nullptr;
  };
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const Uint32* a = row(before, y);
    const Uint32* b = row(after, y);
    const int widthA = a ? before->w : 0, widthB = b ? after->w : 0;
    const auto differs = [&](int x) {
      const Uint32 pa = x < widthA ? a[x] : 0, pb = x < widthB ? b[x] : 0;
      if (pa == pb) return false;
      return ((pa & alphaBefore) == 0 ? 0 : pa) != ((pb & alphaAfter) == 0 ? 0 : pb);
    };
    // Most of a row is the same in both: whole runs of it are passed over at once.
    const int common = std::min(widthA, widthB);
    constexpr int kRun = 16;
    int x = 0;
    while (x + kRun <= common && std::memcmp(a + x, b + x, kRun * sizeof(Uint32)) == 0) x += kRun;
    while (x < width && !differs(x)) ++x;
    if (x == width) continue;
    int last = width - 1;
    while (last > x && !differs(last)) --last;
    left = std::min(left, x);
    right = std::max(right, last);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  if (right < 0) return SDL_Rect{};
  return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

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
  return {l.font, r.x, l.desc.textWidth > 0 ? std::min(l.desc.textWidth, r.width) : r.width};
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

TTF_Font* LabelCache::FontFor(const LabelDesc& desc) {
  if (!fonts_) fonts_ = fontsLoading_.valid() ? fontsLoading_.get() : std::make_unique<FontLibrary>();
  return fonts_->Get(desc.font);
}

bool LabelCache::DrawnInCells(TTF_Font* font, std::string_view utf8) {
  const int ascent = TTF_FontAscent(font);
  int pen = 0;
  for (const CharacterEnd& character : Characters(utf8)) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(character.c), &minX, &maxX, &minY, &maxY, &advance) != 0) {
      return false;
    }
    if (minX < 0 || maxX > advance || maxY > ascent) return false;
    const int width = fonts_->Width(font, utf8.substr(0, character.end));
    if (width - pen != advance) return false;
    pen = width;
  }
  return true;
}

bool LabelCache::MoveCut(LineTexture& line, TTF_Font* font, const std::string& whole, const std::string& shown,
                         const std::function<void(const SDL_Rect&)>& touch) {
  if (!line.cut || line.text != whole) return false;
  if (line.shown == shown) return true;
  // Only the cells between the old cut and the new one look different.
  const int width = std::min(fonts_->Width(font, shown), line.pixels->w);
  const int from = std::min(line.where.w, width), to = std::max(line.where.w, width);
  touch(SDL_Rect{from, line.where.y, to - from, line.where.h});
  line.where.w = width;
  line.shown = shown;
  return true;
}

bool LabelCache::ShowTypedStart(Label& label, std::size_t index, TTF_Font* font, SDL_Renderer* renderer,
                                const std::string& whole, const std::string& shown, int lineSkip,
                                const std::function<void(const SDL_Rect&)>& touch) {
  LineTexture& line = label.lines[index];
  if (MoveCut(line, font, whole, shown, touch)) return true;
  std::int8_t& inCells = label.typed.inCells.at(index);
  if (inCells < 0) inCells = DrawnInCells(font, whole) ? 1 : 0;
  if (inCells == 0) return false;
  SdlSurfacePtr text(TTF_RenderUTF8_Blended(font, whole.c_str(), kTextColor));
  if (!text) throw FatalError(std::string("cannot draw the text of ") + label.desc.name + ": " + TTF_GetError());
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer, text.get()));
  if (!texture) throw FatalError(std::string("cannot draw the text of ") + label.desc.name + ": " + SDL_GetError());
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  const SDL_Rect before = line.where;
  const SDL_Rect where{0, static_cast<int>(index) * lineSkip, std::min(fonts_->Width(font, shown), text->w), text->h};
  SDL_Rect both = where;
  if (before.w > 0 && before.h > 0) SDL_UnionRect(&before, &where, &both);
  touch(both);
  line = LineTexture{whole, std::move(texture), std::move(text), where, true, shown};
  ++linesRendered_;
  return true;
}

// Lays the label out again and draws the lines whose text changed: the
// typewriter only ever extends the last line or starts a new one.
void LabelCache::Render(SDL_Renderer* renderer, Label& label, std::vector<SDL_Rect>& touched) {
  label.changed = false;
  const Rect& r = label.desc.rect;
  const auto touch = [&](const SDL_Rect& where) {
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
  std::vector<std::string> lines;
  const std::vector<std::string>* wholeLines = nullptr;  // where the caption is being typed, what each line will be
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
    TypedText& typed = label.typed;
    if (typed.layout.whole() != label.layoutUtf8 || typed.font != font || typed.layout.box() != box) {
      typed.layout =
          TypedLayout(label.layoutUtf8, box, [this, font](std::string_view text) { return fonts_->Width(font, text); });
      typed.font = font;
      typed.inCells.assign(typed.layout.wholeLines().size(), -1);
    }
    lines = typed.layout.LinesTyped(label.utf8.size());
    wholeLines = &typed.layout.wholeLines();
  } else {
    lines = WrapLines(label.utf8, box, [this, font](std::string_view text) { return fonts_->Width(font, text); });
  }
  for (std::size_t i = lines.size(); i < label.lines.size(); ++i) touch(label.lines[i].where);
  label.lines.resize(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    LineTexture& line = label.lines[i];
    if (!line.cut && line.text == lines[i]) continue;
    const SDL_Rect before = line.where;
    if (lines[i].empty()) {  // nothing to draw: a blank line between others
      touch(before);
      line = {};
      continue;
    }
    if (wholeLines && i < wholeLines->size() &&
        ShowTypedStart(label, i, font, renderer, (*wholeLines)[i], lines[i], box.lineSkip, touch)) {
      continue;
    }
    // The caption typed whole is laid out as any caption is; a line typed from
    // one rendering shows the rest of it.
    if (font == label.font && squeezedWidth == 0 && MoveCut(line, font, lines[i], lines[i], touch)) continue;
    SdlSurfacePtr text(TTF_RenderUTF8_Blended(font, lines[i].c_str(), kTextColor));
    if (!text) throw FatalError(std::string("cannot draw the text of ") + label.desc.name + ": " + TTF_GetError());
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer, text.get()));
    if (!texture) throw FatalError(std::string("cannot draw the text of ") + label.desc.name + ": " + SDL_GetError());
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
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
    const SDL_Rect cut{0, 0, line.where.w, line.where.h};
    SDL_RenderCopy(renderer, line.texture.get(), line.cut ? &cut : nullptr, &dst);
  }
}

}  // namespace velmora::platform
