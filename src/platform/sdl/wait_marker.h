// The click-wait marker: a small white triangle just after the last character
// of a label's text while the program waits for the reader, blinking. It lies
// above the surface and the labels and is drawn into the picture as they are.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/host.h"
#include "platform/sdl/label_cache.h"

namespace velmora::platform {

class WaitMarker {
 public:
  // Half the blink: as long shown as hidden, about once a second.
  static constexpr Millis kBlinkHalfMs = 500;

  explicit WaitMarker(const LabelCache& labels) : labels_(labels) {}

  // True where the marker was hidden and now shows, or the reverse: the blink
  // then starts, shown, or stops.
  bool Set(LabelId label, bool shown);
  void Blink() { lit_ = !lit_; }

  bool Pending() const {
    const SDL_Rect place = Place();
    return SDL_RectEquals(&place, &drawn_) == SDL_FALSE;
  }
  // After the labels have rendered: where it was drawn and where it goes.
  void Update(std::vector<SDL_Rect>& touched);
  void Draw(SDL_Renderer* renderer, const SDL_Rect& area) const;

 private:
  SDL_Rect Place() const;

  const LabelCache& labels_;
  LabelId label_ = -1;
  bool shown_ = false;
  bool lit_ = false;
  SDL_Rect drawn_{};  // where the picture holds it now; empty while it does not
};

}  // namespace velmora::platform
