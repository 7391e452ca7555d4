// The labels' captions and their renderings: each laid-out line is kept as a
// texture for as long as the line at that place keeps its text, so a typed
// character renders one line, not the whole label.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/sdl_ptr.h"
#include "platform/sdl/typed_layout.h"

namespace velmora::platform {

// The area, relative to the top-left, where two renderings of a line differ;
// both are 32-bit with alpha, and fully transparent pixels are equal whatever
// their colour. A typed character changes little more than its own place, so
// only that is drawn and sent again. Empty where they look the same.
SDL_Rect ChangedArea(const SDL_Surface* before, const SDL_Surface* after);

class LabelCache {
 public:
  LabelId Add(const LabelDesc& desc);
  // False where the caption was already this one: nothing to draw again.
  // `layoutAs`, where given, is the text the caption is the start of and is
  // laid out as.
  bool SetCaption(LabelId label, std::u16string_view caption, std::u16string_view layoutAs = {});
  const std::u16string& Caption(LabelId label) const;
  void SetLook(LabelId label, LabelLook look);
  // Where the label's text ends: just right of its last line, as high as
  // that line; the label's top-left corner while it shows none.
  SDL_Rect TextEnd(LabelId label) const;
  // The label's font and the width its text wraps at, for text laid out as
  // the label lays it out.
  struct TextStyle {
    TTF_Font* font = nullptr;
    int x = 0;
    int width = 0;
  };
  TextStyle StyleOf(LabelId label);
  int Width(TTF_Font* font, std::string_view utf8) { return fonts_->Width(font, utf8); }

  bool AnyChanged() const;
  // The label whose rectangle holds the point of the picture, or -1; the first
  // added wins where rectangles overlap.
  int At(int x, int y) const;

  // Renders the lines whose text changed, with `renderer`. Adds to `touched`,
  // in picture coordinates, where the labels look different now.
  void RenderChanged(SDL_Renderer* renderer, std::vector<SDL_Rect>& touched);
  // Every label's lines over what is drawn beneath them, inside `area`.
  void Draw(SDL_Renderer* renderer, const SDL_Rect& area) const;

  // The renderer has gone with every texture made on it: each label renders
  // again on the next one.
  void DropRenderings();
  // Starts reading the font configuration on a thread of its own, so that
  // what else start-up does before the first frame hides it; the labels take
  // the fonts when they first render. Without it they read it then. Nothing
  // may change the process's locale while it reads.
  void PrepareFonts();
  void ReleaseFonts();

  // How many lines of label text have been rendered, for tests.
  int linesRendered() const { return linesRendered_; }

 private:
  struct LineTexture {
    std::string text;
    TexturePtr texture;    // none for an empty line
    SdlSurfacePtr pixels;  // what the texture was made from, to find what the next rendering changes
    SDL_Rect where{};      // relative to the label's top-left
    // A line being typed whose characters each keep to their own cell is
    // rendered once, whole: `text` is then the whole line, `shown` the start
    // of it typed so far, and the texture is drawn cut at `where.w`.
    bool cut = false;
    std::string shown;
  };
  // Where the lines of a text being typed lie: the same at every tick of it.
  struct TypedText {
    TypedLayout layout;
    TTF_Font* font = nullptr;
    // Per line, once asked: whether its characters keep to their cells (1),
    // or not (0); -1 before.
    std::vector<std::int8_t> inCells;
  };
  struct Label {
    LabelDesc desc;
    std::string utf8;
    std::string layoutUtf8;  // what the caption is the start of, when it is being typed
    bool changed = true;
    std::vector<LineTexture> lines;
    TypedText typed;
    TTF_Font* font = nullptr;  // its font, once found
    LabelLook look = LabelLook::Plain;
    bool lookChanged = false;
  };

  TTF_Font* FontFor(const LabelDesc& desc);
  // Whether every start of `utf8` renders as the whole line's rendering cut at
  // that start's width: each character's ink inside its own advance and under
  // the ascent, and no pair set closer or wider than their advances.
  bool DrawnInCells(TTF_Font* font, std::string_view utf8);
  // Shows line `index` of a typed label as `shown`, the start of `whole`, from
  // one rendering of `whole`; false where that line cannot be drawn so.
  // Where `line` was typed from one rendering of `whole`, shows `shown` of it.
  bool MoveCut(LineTexture& line, TTF_Font* font, const std::string& whole, const std::string& shown,
               const std::function<void(const SDL_Rect&)>& touch);
  bool ShowTypedStart(Label& label, std::size_t index, TTF_Font* font, SDL_Renderer* renderer, const std::string& whole,
                      const std::string& shown, int lineSkip, const std::function<void(const SDL_Rect&)>& touch);
  void Render(SDL_Renderer* renderer, Label& label, std::vector<SDL_Rect>& touched);
  static void DrawLabel(SDL_Renderer* renderer, const Label& label, const SDL_Rect& area);

  std::vector<Label> labels_;
  std::unique_ptr<FontLibrary> fonts_;
  std::future<std::unique_ptr<FontLibrary>> fontsLoading_;
  int linesRendered_ = 0;
};

}  // namespace velmora::platform
