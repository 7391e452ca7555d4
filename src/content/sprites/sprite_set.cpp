#include "content/sprites/sprite_set.h"

#include <array>

#include "sprite_names.inc"

#define VELMORA_DECLARE(name)                                    \
  extern "C" const std::uint8_t velmora_sprite_##name##_start[]; \
  extern "C" const std::uint8_t velmora_sprite_##name##_end[];
VELMORA_SPRITES(VELMORA_DECLARE)
#undef VELMORA_DECLARE

namespace velmora::content {

namespace {

struct Holder {
  std::string_view name;
  const std::uint8_t* start;
  const std::uint8_t* end;
};

#define VELMORA_HOLDER(name) Holder{#name, velmora_sprite_##name##_start, velmora_sprite_##name##_end},
const std::array kHolders = {VELMORA_SPRITES(VELMORA_HOLDER)};
#undef VELMORA_HOLDER

#define VELMORA_NAME(name) std::string_view{#name},
constexpr std::array kNames = {VELMORA_SPRITES(VELMORA_NAME)};
#undef VELMORA_NAME

#undef VELMORA_SPRITES

}  // namespace

std::span<const std::uint8_t> SpriteFile(std::string_view name) {
  for (const Holder& h : kHolders) {
    if (h.name == name) return {h.start, static_cast<std::size_t>(h.end - h.start)};
  }
  return {};
}

std::span<const std::string_view> SpriteHolderNames() { return kNames; }

}  // namespace velmora::content
