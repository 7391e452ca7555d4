// The labels' captions and their renderings: each laid-out line is kept as a
// texture for as long as the line at that place keeps its text, so a typed
// character renders one line, not the whole label.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/sdl_ptr.h"

namespace velmora::platform {

class LabelCache {
 public:
  LabelId Add(const LabelDesc& desc);
  // False where the caption was already this one: nothing to draw again.
  // `layoutAs`, where given, is the text the caption is the start of and is
  // laid out as.
  bool SetCaption(LabelId label, std::u16string_view caption, std::u16string_view layoutAs = {});
  const std::u16string& Caption(LabelId label) const;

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
  void ReleaseFonts();

  // How many lines of label text have been rendered, for tests.
  int linesRendered() const { return linesRendered_; }

 private:
  struct LineTexture {
    std::string text;
    TexturePtr texture;    // none for an empty line
    SdlSurfacePtr pixels;  // what the texture was made from, to find what the next rendering changes
    SDL_Rect where{};      // relative to the label's top-left
  };
  struct Label {
    LabelDesc desc;
    std::string utf8;
    std::string layoutUtf8;  // what the caption is the start of, when it is being typed
    bool changed = true;
    std::vector<LineTexture> lines;
  };

  TTF_Font* FontFor(const LabelDesc& desc);
  void Render(SDL_Renderer* renderer, Label& label, std::vector<SDL_Rect>& touched);
  static void DrawLabel(SDL_Renderer* renderer, const Label& label, const SDL_Rect& area);

  std::vector<Label> labels_;
  std::unique_ptr<FontLibrary> fonts_;
  int linesRendered_ = 0;
};

}  // namespace velmora::platform
