#include "platform/sdl/typed_line.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/utf.h"

namespace velmora::platform {

bool ShowUpTo(LineTexture& line, FontLibrary& fonts, TTF_Font* font, const std::string& whole, const std::string& shown,
              const TouchArea& touch) {
  if (!line.showsStart || line.text != whole) return false;
  if (line.shown == shown) return true;
  const int width = std::min(fonts.Width(font, shown), line.pixels->w);
  const int from = std::min(line.where.w, width), to = std::max(line.where.w, width);
  touch(SDL_Rect{from, line.where.y, to - from, line.where.h});
  line.where.w = width;
  line.shown = shown;
  return true;
}

void TypedText::LayOut(const std::string& whole, TTF_Font* font, const TextBox& box, FontLibrary& fonts) {
  if (layout_.whole() == whole && font_ == font && fonts_ == &fonts && layout_.box() == box) return;
  layout_ = TypedLayout(whole, box, [&fonts, font](std::string_view text) { return fonts.Width(font, text); });
  font_ = font;
  fonts_ = &fonts;
  inCells_.assign(layout_.wholeLines().size(), -1);
}

bool TypedText::ShowStart(LineTexture& line, std::size_t index, const std::string& shown, SDL_Renderer* renderer,
                          std::string_view what, const TouchArea& touch, int& rendered) {
  if (index >= layout_.wholeLines().size()) return false;
  const std::string& whole = layout_.wholeLines()[index];
  if (ShowUpTo(line, *fonts_, font_, whole, shown, touch)) return true;
  std::int8_t& inCells = inCells_[index];
  if (inCells < 0) inCells = DrawnInCells(whole) ? 1 : 0;
  if (inCells == 0) return false;
  RenderedText text = RenderText(renderer, font_, whole, what);
  const SDL_Rect before = line.where;
  const SDL_Rect where{0, static_cast<int>(index) * layout_.box().lineSkip,
                       std::min(fonts_->Width(font_, shown), text.pixels->w), text.pixels->h};
  SDL_Rect both = where;
  if (before.w > 0 && before.h > 0) SDL_UnionRect(&before, &where, &both);
  touch(both);
  line = LineTexture{whole, std::move(text.texture), std::move(text.pixels), where, true, shown};
  ++rendered;
  return true;
}

bool TypedText::DrawnInCells(std::string_view utf8) const {
  const int ascent = TTF_FontAscent(font_);
  int pen = 0;
  for (const CharacterEnd& character : Characters(utf8)) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, static_cast<Uint32>(character.c), &minX, &maxX, &minY, &maxY, &advance) != 0) {
      return false;
    }
    if (minX < 0 || maxX > advance || maxY > ascent) return false;
    const int width = fonts_->Width(font_, utf8.substr(0, character.end));
    if (width - pen != advance) return false;
    pen = width;
  }
  return true;
}

}  // namespace velmora::platform
