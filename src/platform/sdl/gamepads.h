// Gamepads through SDL's game controller interface and the controller
// mappings built into SDL: every pad present or plugged in later is opened,
// so its button presses arrive as events; what a press does is the event
// loop's business. SDL left to itself wakes every millisecond while a pad is
// plugged in; here the loop reads the pads at its own, slower pace.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>

namespace velmora::platform {

class Gamepads {
 public:
  Gamepads() = default;
  ~Gamepads() { Close(); }
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Starts the subsystem; SDL then reports each pad already plugged in as
  // added. Without it the program simply has no gamepads.
  void Open();
  void Close();

  // A pad was plugged in (SDL's device index) or pulled out (its instance id).
  void Added(int deviceIndex);
  void Removed(SDL_JoystickID instance);

  // Reads the pads and looks for new ones; their events join the queue.
  void Update();
  // How long the event loop may sleep before the next Update: a pressed
  // button is seen within 20 ms while a pad is plugged in, and a pad plugged
  // in within a second; -1 without the subsystem.
  int WaitLimitMs() const;

 private:
  struct ControllerDeleter {
    void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
  };
  bool open_ = false;
  std::map<SDL_JoystickID, std::unique_ptr<SDL_GameController, ControllerDeleter>> pads_;
};

}  // namespace velmora::platform
