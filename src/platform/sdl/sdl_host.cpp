#include "platform/sdl/sdl_host.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>

#include "platform/fatal.h"
#include "platform/host_paths.h"
#include "platform/jpeg/jpeg_decode.h"
#include "platform/jpeg/picture_error.h"
#include "platform/process.h"
#include "platform/sdl/backlog_layer.h"
#include "platform/sdl/display_name.h"
#include "platform/sdl/event_loop.h"
#include "platform/sdl/gamepads.h"
#include "platform/sdl/label_cache.h"
#include "platform/sdl/present.h"
#include "platform/sdl/signals.h"
#include "platform/sdl/single_instance.h"
#include "platform/sdl/trace.h"
#include "platform/sdl/video_route.h"
#include "platform/sdl/wait_marker.h"
#include "platform/sdl/window.h"

namespace velmora::platform {

// The host's parts, each in its own file, wired together.
struct SdlHost::Impl {
  Impl(std::string windowTitle, std::unique_ptr<Media> m)
      : title(std::move(windowTitle)), media(std::move(m)), instance(SingleInstance::DefaultName()) {
    // The events subsystem turns SIGINT and SIGTERM into a quit event from
    // the start, so an interrupt during start-up still ends through shut-down.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
      throw FatalError(std::string("cannot start SDL: ") + SDL_GetError());
    }
    // A desktop session that ends hangs up: shut down in order, as for SIGTERM.
    hangUp.emplace();
    loop.KeepTimer(blink, [this] { marker.Blink(); });
  }

  ~Impl() {
    window.GiveBack();
    labels.ReleaseFonts();
    media.reset();  // it may hold SDL's audio device
    gamepads.Close();
    window.CloseAllVideo();
    hangUp.reset();  // before SDL puts SIGTERM's own handling back
    SDL_Quit();
  }

  const std::string title;  // the window's, and the fatal error box's
  std::unique_ptr<Media> media;
  SingleInstance instance;
  Surface surface;
  LabelCache labels;
  WaitMarker marker{labels};
  BacklogLayer backlog{labels};
  TimerQueue timers;
  TimerId blink = timers.Add(WaitMarker::kBlinkHalfMs, false, SdlNow());
  Presenter presenter{surface, labels, marker, backlog};
  SdlWindow window{presenter, title};
  Gamepads gamepads;
  EventLoop loop{timers, labels, presenter, gamepads, window};
  std::optional<HangUpAsTerminate> hangUp;
};

namespace {

// SDL places every window on the display's first screen: where DISPLAY names
// another one, the reader is told where the window went.
void SayWhichScreen() {
  const char* display = std::getenv("DISPLAY");
  if (!display) return;
  const std::optional<int> screen = ScreenOfDisplayName(display);
  const char* driver = SDL_GetCurrentVideoDriver();
  if (screen && *screen != 0 && driver && std::strcmp(driver, "x11") == 0) {
    std::fprintf(stderr, "velmora: DISPLAY %s names screen %d; the window opens on screen 0\n", display, *screen);
  }
}

}  // namespace

SdlHost::SdlHost(std::string windowTitle, std::unique_ptr<Media> media)
    : impl_(std::make_unique<Impl>(std::move(windowTitle), std::move(media))) {}
SdlHost::~SdlHost() = default;

Surface& SdlHost::surface() { return impl_->surface; }

LabelId SdlHost::AddLabel(const LabelDesc& desc) { return impl_->labels.Add(desc); }

void SdlHost::SetCaption(LabelId label, std::u16string_view caption) { impl_->labels.SetCaption(label, caption); }
void SdlHost::SetTypedCaption(LabelId label, std::u16string_view whole, std::size_t shown) {
  impl_->labels.SetCaption(label, whole.substr(0, std::min(shown, whole.size())), whole);
}

const std::u16string& SdlHost::Caption(LabelId label) const { return impl_->labels.Caption(label); }
void SdlHost::SetLabelLook(LabelId label, LabelLook look) { impl_->labels.SetLook(label, look); }

void SdlHost::SetWaitMarker(LabelId label, bool shown) {
  // Each showing starts lit, and blinks from then.
  if (impl_->marker.Set(label, shown)) impl_->timers.SetEnabled(impl_->blink, shown, SdlNow());
}

void SdlHost::ShowBacklog(LabelId layoutOf, std::span<const BacklogEntry> entries) {
  impl_->backlog.Show(layoutOf, entries);
}
void SdlHost::HideBacklog() { impl_->backlog.Hide(); }

TimerId SdlHost::AddTimer(Millis intervalMs, bool enabled) {
  const TimerId timer = impl_->timers.Add(intervalMs, enabled, SdlNow());
  // The trace names the window's timers by their intervals, so that its
  // readers need not know the order the host adds timers of its own in.
  if constexpr (kTrace) TraceLine("timer " + std::to_string(timer) + " " + std::to_string(intervalMs));
  return timer;
}
void SdlHost::SetTimerEnabled(TimerId timer, bool enabled) { impl_->timers.SetEnabled(timer, enabled, SdlNow()); }
bool SdlHost::TimerEnabled(TimerId timer) const { return impl_->timers.Enabled(timer); }

void SdlHost::Refresh() { impl_->presenter.Present(); }
void SdlHost::Close() { impl_->loop.RequestClose(); }

// Only the window system's queue is filled; running a handler here could, for
// one, restart the music that shut-down has just stopped.
void SdlHost::DoEvents() { SDL_PumpEvents(); }

bool SdlHost::OtherInstanceRunning() { return impl_->instance.OtherInstanceRunning(); }

std::unique_ptr<Display> SdlHost::CreateDisplay() { return impl_->window.CreateDisplay(); }

Image SdlHost::LoadPicture(std::string_view windowsPath) {
  try {
    return LoadJpegFile(ResolveHostPath(windowsPath), windowsPath);
  } catch (const std::bad_alloc&) {
    // Finding the file ran out of memory before the decoder could say so itself.
    FailPicture(windowsPath, "not enough memory");
  }
}

Media& SdlHost::media() { return *impl_->media; }

int SdlHost::Run(WindowHandler& handler) {
  Impl& h = *impl_;
  h.loop.Load(handler);
  if (h.loop.closeRequested()) {  // a second copy: nothing is shown
    h.loop.AfterHandler();
    h.window.GiveBack();
    return 0;
  }
  if (!h.window.taken()) {
    // Start-up did not take the screen; the window still needs one.
    h.window.OpenVideo();
    h.window.Take();
  }
  SayWhichScreen();
  h.presenter.Invalidate();
  h.window.Show();
  h.timers.RestartAll(SdlNow());
  h.presenter.Present();
  // After the first frame, which looking for pads would only delay.
  h.gamepads.Open();
  h.loop.Run();
  h.gamepads.Close();
  h.window.GiveBack();
  return 0;
}

void SdlHost::ReportFatal(std::string_view message) {
  impl_->window.GiveBack();
  WriteFatalLine(message);
  // Before the window was seen nobody waits for it: end at once, without a box.
  if (!impl_->window.everShown()) return;
  // The box runs a loop of its own, which SDL's quit event never reaches; a
  // logout or a service stop must not wait for someone to close it.
  EndAtOnceOnStopSignals(1);
  try {
    const std::string text = FitToMessageBox(message);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, impl_->title.c_str(), text.c_str(), nullptr);
  } catch (const std::bad_alloc&) {
    // No memory left for the box: the report on stderr is the whole of it.
  }
}

int SdlHost::presentCount() const { return impl_->presenter.presentCount(); }
int SdlHost::linesRendered() const { return impl_->labels.linesRendered(); }
std::int64_t SdlHost::pixelsSent() const { return impl_->presenter.pixelsSent(); }

void PrepareHostEnvironment() { ChooseVideoDriver(); }

std::unique_ptr<SdlHost> CreateSdlHost(std::string windowTitle, std::unique_ptr<Media> media) {
  return std::make_unique<SdlHost>(std::move(windowTitle), std::move(media));
}

}  // namespace velmora::platform
