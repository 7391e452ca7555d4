#include "platform/sdl/wait_marker.h"

namespace velmora::platform {

namespace {

constexpr int kWidth = 12;
constexpr int kHeight = 9;
constexpr int kGap = 4;  // from the last character

}  // namespace

bool WaitMarker::Set(LabelId label, bool shown) {
  label_ = label;
  if (shown == shown_) return false;
  shown_ = shown;
  lit_ = shown;
  return true;
}

SDL_Rect WaitMarker::Place() const {
  if (!shown_ || !lit_ || label_ < 0) return SDL_Rect{};
  const SDL_Rect end = labels_.TextEnd(label_);
  // Set on the line's lower half, where the characters' bodies are.
  return SDL_Rect{end.x + kGap, end.y + (end.h - kHeight) / 2 + 2, kWidth, kHeight};
}

void WaitMarker::Update(std::vector<SDL_Rect>& touched) {
  const SDL_Rect place = Place();
  if (SDL_RectEquals(&place, &drawn_) == SDL_TRUE) return;
  if (drawn_.w > 0) touched.push_back(drawn_);
  if (place.w > 0) touched.push_back(place);
  drawn_ = place;
}

void WaitMarker::Draw(SDL_Renderer* renderer, const SDL_Rect& area) const {
  SDL_Rect clip;
  if (drawn_.w == 0 || !SDL_IntersectRect(&drawn_, &area, &clip)) return;
  SDL_RenderSetClipRect(renderer, &clip);
  const SDL_Color white{255, 255, 255, 255};
  const auto x = static_cast<float>(drawn_.x), y = static_cast<float>(drawn_.y);
  const SDL_Vertex corners[3] = {
      {{x, y}, white, {0, 0}}, {{x + kWidth, y}, white, {0, 0}}, {{x + kWidth / 2.0F, y + kHeight}, white, {0, 0}}};
  SDL_RenderGeometry(renderer, nullptr, corners, 3, nullptr, 0);
}

}  // namespace velmora::platform
