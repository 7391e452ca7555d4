// Presenting: the surface and the labels above it sent to the window, the
// whole frame when it must be, otherwise only the areas that changed.
#pragma once

#include <SDL.h>

#include "platform/sdl/label_cache.h"
#include "platform/sdl/sdl_ptr.h"
#include "platform/sdl/window.h"
#include "platform/surface.h"

namespace velmora::platform {

class Presenter : public RendererUser {
 public:
  Presenter(const SdlWindow& window, Surface& surface, LabelCache& labels)
      : window_(window), surface_(surface), labels_(labels) {}

  void RendererCreated(SDL_Renderer* renderer) override;
  void RendererGoing() override;

  // The window no longer holds the last frame: the next present is whole.
  void Invalidate() { frameValid_ = false; }
  bool Changed() const { return surface_.dirty() || labels_.AnyChanged(); }
  // Draws what changed since the last present, if the window is shown.
  void Present();

  int presentCount() const { return presentCount_; }

 private:
  const SdlWindow& window_;
  Surface& surface_;
  LabelCache& labels_;
  TexturePtr surfaceTexture_;
  bool frameKept_ = false;   // the renderer leaves each frame in place until the next
  bool frameValid_ = false;  // the window holds the last frame drawn, whole
  int presentCount_ = 0;
};

}  // namespace velmora::platform
