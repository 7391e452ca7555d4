#include "content/sprites/sprite_set.h"

#include <array>
#include <cstdio>

#include "sprite_names.inc"

#define VELMORA_DECLARE(name)                                 \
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

std::optional<platform::BitmapView> View(std::string_view name) {
  const std::span<const std::uint8_t> file = SpriteFile(name);
  if (file.empty()) return std::nullopt;
  return platform::BitmapView::FromBmpFile(file);
}

bool KnownCode(std::string_view code) {
  return code == "Tu" || code == "Ko" || code == "Ma" || code == "Ao" || code == "Sa";
}

}  // namespace

std::span<const std::uint8_t> SpriteFile(std::string_view name) {
  for (const Holder& h : kHolders) {
    if (h.name == name) return {h.start, static_cast<std::size_t>(h.end - h.start)};
  }
  return {};
}

std::span<const std::string_view> SpriteHolderNames() { return kNames; }

std::optional<platform::BitmapView> SpriteMask(std::string_view characterCode) {
  if (!KnownCode(characterCode)) return std::nullopt;
  // The mask letter is lower case for two of the five; the names are kept as they are.
  const bool lower = characterCode == "Ko" || characterCode == "Ma";
  char name[8] = {'p', 'i', 'c', characterCode[0], characterCode[1], '_', lower ? 'm' : 'M', '\0'};
  return View(name);
}

std::optional<platform::BitmapView> SpritePose(std::string_view characterCode, int pose) {
  if (!KnownCode(characterCode) || pose < 0 || pose > 99) return std::nullopt;
  char name[16];
  std::snprintf(name, sizeof name, "pic%c%c_%02d", characterCode[0], characterCode[1], pose);
  return View(name);
}

}  // namespace velmora::content
