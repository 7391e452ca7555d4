#include "platform/sdl/gamepads.h"

namespace velmora::platform {

void Gamepads::Open() {
  if (open_) return;
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
  open_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void Gamepads::Update() {
  if (open_) SDL_GameControllerUpdate();
}

int Gamepads::WaitLimitMs() const {
  if (!open_) return -1;
  return pads_.empty() ? 1000 : 20;
}

void Gamepads::Close() {
  if (!open_) return;
  pads_.clear();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  open_ = false;
}

void Gamepads::Added(int deviceIndex) {
  if (!open_ || !SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) return;  // gone again already
  const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  pads_[instance].reset(pad);
}

void Gamepads::Removed(SDL_JoystickID instance) { pads_.erase(instance); }

}  // namespace velmora::platform
