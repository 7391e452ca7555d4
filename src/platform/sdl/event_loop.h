// The event loop: sleeps until the next input event or timer tick, runs one
// handler to its end, presents what it changed, and ends once Close has been
// asked for.
#pragma once

#include <SDL.h>

#include <functional>

#include "platform/host.h"
#include "platform/sdl/gamepads.h"
#include "platform/sdl/label_cache.h"
#include "platform/sdl/present.h"
#include "platform/sdl/window.h"
#include "platform/timer_queue.h"

namespace velmora::platform {

// SDL's clock, which the timers run on.
inline Millis SdlNow() { return static_cast<Millis>(SDL_GetTicks64()); }

class EventLoop {
 public:
  EventLoop(TimerQueue& timers, const LabelCache& labels, Presenter& presenter, Gamepads& gamepads, SdlWindow& window)
      : timers_(timers), labels_(labels), presenter_(presenter), gamepads_(gamepads), window_(window) {}

  // A timer of the host's own, whose ticks run `tick` and reach no handler.
  void KeepTimer(TimerId timer, std::function<void()> tick) {
    hostTimer_ = timer;
    hostTick_ = std::move(tick);
  }

  // Runs the window's load handler; nothing is presented yet.
  void Load(WindowHandler& handler);
  // Close takes effect once the running handler has returned.
  void RequestClose() { closeRequested_ = true; }
  bool closeRequested() const { return closeRequested_; }
  // What follows every handler: the unload handler if Close was asked for,
  // otherwise a present of what changed.
  void AfterHandler();
  // Runs handlers until the unload handler has run.
  void Run();

 private:
  // `span` names the handler for the trace: "handler <kind>".
  template <typename F>
  void Dispatch(const char* span, F&& run);
  void HandleEvent(const SDL_Event& e);
  int LabelAt(int windowX, int windowY) const;
  void Pointer(int windowX, int windowY, bool held);

  TimerQueue& timers_;
  const LabelCache& labels_;
  Presenter& presenter_;
  Gamepads& gamepads_;
  SdlWindow& window_;
  WindowHandler* handler_ = nullptr;
  bool closeRequested_ = false;
  bool ended_ = false;
  int pressedLabel_ = -1;
  TimerId hostTimer_ = -1;
  std::function<void()> hostTick_;
};

}  // namespace velmora::platform
