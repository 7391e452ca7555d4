// The typewriter's shortcut: a line being typed whose characters each keep to
// their own cell looks, at every tick, like the whole line's rendering clipped
// at the typed width. Such a line is rendered once, and each tick only moves
// the edge it is drawn up to.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/fonts.h"
#include "platform/sdl/line_texture.h"
#include "platform/sdl/typed_layout.h"

namespace velmora::platform {

// Where `line` holds one rendering of `whole`, shows `shown` of it and
// touches only the cells between the old edge and the new; false where it
// holds anything else.
bool ShowUpTo(LineTexture& line, FontLibrary& fonts, TTF_Font* font, const std::string& whole, const std::string& shown,
              const TouchArea& touch);

// One label's caption being typed: laid out once as the whole text will
// stand, each line asked once whether it keeps to its cells.
class TypedText {
 public:
  // Lays `whole` out where it, the font or the box differ from the last time.
  void LayOut(const std::string& whole, TTF_Font* font, const TextBox& box, FontLibrary& fonts);
  const TypedLayout& layout() const { return layout_; }

  // Shows line `index` typed as far as `shown` from one rendering of the
  // whole line; false where the line's characters do not keep to their cells
  // and it must be rendered as it stands. `rendered` counts a new rendering.
  bool ShowStart(LineTexture& line, std::size_t index, const std::string& shown, SDL_Renderer* renderer,
                 std::string_view what, const TouchArea& touch, int& rendered);

 private:
  // Whether every start of `utf8` renders as the whole line's rendering cut at
  // that start's width: each character's ink inside its own advance and under
  // the ascent, and no pair set closer or wider than their advances.
  bool DrawnInCells(std::string_view utf8) const;

  TypedLayout layout_;
  TTF_Font* font_ = nullptr;
  FontLibrary* fonts_ = nullptr;
  // Per line, once asked: whether its characters keep to their cells (1), or not (0); -1 before.
  std::vector<std::int8_t> inCells_;
};

}  // namespace velmora::platform
