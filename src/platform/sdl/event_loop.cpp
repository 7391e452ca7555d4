#include "platform/sdl/event_loop.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/sdl/trace.h"
#include "platform/sdl/x11.h"

namespace velmora::platform {

void EventLoop::Load(WindowHandler& handler) {
  handler_ = &handler;
  const TraceSpan span("handler load");
  handler_->OnLoad();
}

void EventLoop::AfterHandler() {
  if (closeRequested_ && !ended_) {
    closeRequested_ = false;
    ended_ = true;
    const TraceSpan span("handler unload");
    handler_->OnUnload();
    return;
  }
  if (presenter_.Changed()) presenter_.Present();
}

template <typename F>
void EventLoop::Dispatch(const char* span, F&& run) {
  if (ended_) return;
  {
    const TraceSpan traced(span);
    run();
  }
  AfterHandler();
}

// The label under a point of the window; a press in the bars around the
// picture is a press on the window.
int EventLoop::LabelAt(int windowX, int windowY) const {
  const auto point = presenter_.ToPicture(windowX, windowY);
  return point ? labels_.At(point->x, point->y) : -1;
}

void EventLoop::Pointer(int windowX, int windowY, bool held) {
  const auto point = presenter_.ToPicture(windowX, windowY);
  const int x = point ? point->x : -1, y = point ? point->y : -1;
  Dispatch("handler pointer", [&] { handler_->OnPointer(x, y, held); });
}

void EventLoop::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      Dispatch("handler close", [&] { closeRequested_ = true; });
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        Dispatch("handler close", [&] { closeRequested_ = true; });
      } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        presenter_.Resend();
      } else if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
        Dispatch("handler pointer", [&] { handler_->OnPointer(-1, -1, false); });
      } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        presenter_.Invalidate();
        presenter_.Present();
      }
      break;
    case SDL_SYSWMEVENT: {
      const WindowNews news = ReadWindowNews(e, window_.get());
      if (news.destroyed) {
        // Gone from the screen: the program ends as when the window is closed.
        window_.Lost();
        Dispatch("handler close", [&] { closeRequested_ = true; });
      } else if (news.screen) {
        window_.FollowScreen(*news.screen);
      }
      break;
    }
    case SDL_KEYDOWN:  // repeats too: a held key keeps advancing
      Dispatch("handler key", [&] { handler_->OnKeyDown(); });
      break;
    // A gamepad's buttons are keys; its sticks and triggers do nothing.
    case SDL_CONTROLLERBUTTONDOWN:
      Dispatch("handler key", [&] { handler_->OnKeyDown(); });
      break;
    case SDL_CONTROLLERDEVICEADDED:
      gamepads_.Added(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      gamepads_.Removed(e.cdevice.which);
      break;
    case SDL_MOUSEMOTION:
      Pointer(e.motion.x, e.motion.y, (e.motion.state & SDL_BUTTON_LMASK) != 0);
      break;
    case SDL_MOUSEWHEEL: {
      const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      if (notches != 0) Dispatch("handler wheel", [&] { handler_->OnWheel(notches); });
      break;
    }
    case SDL_MOUSEBUTTONDOWN: {
      if (e.button.button == SDL_BUTTON_LEFT) Pointer(e.button.x, e.button.y, true);
      const int label = LabelAt(e.button.x, e.button.y);
      if (label < 0) {
        Dispatch("handler mouse", [&] { handler_->OnMouseDown(); });
      } else if (e.button.button == SDL_BUTTON_LEFT) {
        pressedLabel_ = label;
      }
      break;
    }
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) {
        Pointer(e.button.x, e.button.y, false);
        const int label = pressedLabel_;
        pressedLabel_ = -1;
        if (label >= 0 && LabelAt(e.button.x, e.button.y) == label) {
          Dispatch("handler label", [&] { handler_->OnLabelClick(label); });
        }
      }
      break;
    default:
      break;
  }
}

void EventLoop::Run() {
  while (!ended_) {
    const Millis now = SdlNow();
    if (const auto timer = timers_.PopDue(now)) {
      if (*timer == hostTimer_) {
        hostTick_();
        if (presenter_.Changed()) presenter_.Present();
        continue;
      }
      if constexpr (kTrace) TraceLine("tick " + std::to_string(*timer) + " " + std::to_string(ClockNs(CLOCK_REALTIME)));
      Dispatch("handler timer", [&] { handler_->OnTimer(*timer); });
      continue;
    }
    gamepads_.Update();
    int timeoutMs = -1;  // nothing due: sleep until input
    if (const auto due = timers_.NextDue()) timeoutMs = static_cast<int>(std::clamp<Millis>(*due - now, 0, INT_MAX));
    if (const int limit = gamepads_.WaitLimitMs(); limit >= 0 && (timeoutMs < 0 || limit < timeoutMs))
      timeoutMs = limit;
    SDL_Event event;
    if (WaitForEvent(event, timeoutMs, window_.xConnection())) HandleEvent(event);
  }
}

}  // namespace velmora::platform
