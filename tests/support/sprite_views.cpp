#include "support/sprite_views.h"

#include "content/sprites/sprite_set.h"
#include "stage/stage.h"

namespace velmora::test_support {

namespace {

std::optional<platform::BitmapView> View(std::string_view name) {
  const auto file = content::SpriteFile(name);
  if (file.empty()) return std::nullopt;
  return platform::BitmapView::FromBmpFile(file);
}

}  // namespace

std::optional<platform::BitmapView> SpriteMask(std::string_view characterCode) {
  const stage::SpritePlacement* place = stage::PlacementFor(characterCode);
  return place ? View(place->mask) : std::nullopt;
}

std::optional<platform::BitmapView> SpritePose(std::string_view characterCode, int pose) {
  if (!stage::PlacementFor(characterCode) || pose < 0 || pose > 99) return std::nullopt;
  return View(stage::PoseHolderName(characterCode, pose));
}

}  // namespace velmora::test_support
