// The labels' captions and their renderings: each laid-out line is kept as a
// texture for as long as the line at that place keeps its text, so a typed
// character renders one line, not the whole label.
#pragma once

#include <SDL.h>

#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/line_texture.h"
#include "platform/sdl/sdl_ptr.h"
#include "platform/sdl/typed_line.h"

namespace velmora::platform {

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
    int pixelSize = 0;  // the font's
  };
  TextStyle StyleOf(LabelId label);
  // The label's face and weight at another size, for its text drawn at a
  // screen's scale; throws FatalError.
  TTF_Font* FontAt(LabelId label, int pixelSize, FontLibrary::Hinting hinting);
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

  // The fonts, taken from the loading thread (or read now) the first time.
  FontLibrary& Fonts();
  TTF_Font* FontFor(const LabelDesc& desc);
  void Render(SDL_Renderer* renderer, Label& label, std::vector<SDL_Rect>& touched);
  static void DrawLabel(SDL_Renderer* renderer, const Label& label, const SDL_Rect& area);

  std::vector<Label> labels_;
  std::unique_ptr<FontLibrary> fonts_;
  std::future<std::unique_ptr<FontLibrary>> fontsLoading_;
  int linesRendered_ = 0;
};

}  // namespace velmora::platform
