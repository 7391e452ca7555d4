#include "platform/sdl/typed_label_layout.h"

#include <SDL_ttf.h>

#include "platform/sdl/fonts.h"
#include "platform/sdl/typed_layout.h"

namespace velmora::platform {

TypedLabelLayout::TypedLabelLayout(LabelDesc desc) : fonts_(std::make_unique<FontLibrary>()), desc_(std::move(desc)) {}

TypedLabelLayout::~TypedLabelLayout() = default;

std::vector<std::string> TypedLabelLayout::Lines(std::string_view utf8) {
  TTF_Font* font = fonts_->Get(desc_.font);
  const TypedLayout layout(std::string(utf8), TextBoxOf(font, desc_),
                           [this, font](std::string_view text) { return fonts_->Width(font, text); });
  return layout.LinesTyped(utf8.size());
}

std::string TypedLabelLayout::FaceName() {
  const char* family = TTF_FontFaceFamilyName(fonts_->Get(desc_.font));
  return family ? family : "an unnamed face";
}

}  // namespace velmora::platform
