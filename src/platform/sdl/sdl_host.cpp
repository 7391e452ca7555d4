#include "platform/sdl/sdl_host.h"

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/fatal.h"
#include "platform/host_paths.h"
#include "platform/jpeg/jpeg_decode.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/single_instance.h"
#include "platform/sdl/text_layout.h"

namespace velmora::platform {

namespace {

constexpr char kTitle[] = "Velmora\xEF\xBD\x9ETessaline\xEF\xBD\x9E";  // the two are U+FF5E
constexpr Pixel kTextColour = kWhite;

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The trace build writes a "velmora-trace" line on stderr for the first
// frame, every handler, every present, timer tick and caption, for the
// whole-program bench; the others compile every trace call away.
#ifdef VELMORA_TRACE
constexpr bool kTrace = true;
#else
constexpr bool kTrace = false;
#endif

std::int64_t ClockNs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void TraceLine(const std::string& line) {
  if constexpr (kTrace) std::fprintf(stderr, "velmora-trace %s\n", line.c_str());
}

// How long a piece of work took, in microseconds: "<what> <us>".
class TraceSpan {
 public:
  explicit TraceSpan(const char* what) : what_(what), startNs_(kTrace ? ClockNs(CLOCK_MONOTONIC) : 0) {}
  ~TraceSpan() {
    if constexpr (kTrace) TraceLine(std::string(what_) + " " + std::to_string((ClockNs(CLOCK_MONOTONIC) - startNs_) / 1000));
  }
  TraceSpan(const TraceSpan&) = delete;
  TraceSpan& operator=(const TraceSpan&) = delete;

 private:
  const char* what_;
  std::int64_t startNs_;
};

[[noreturn]] void ScreenFails(const std::string& what) { throw FatalError("cannot take the screen: " + what); }

// SDL falls back to drivers that show nothing when no display is reachable;
// those count as a display only when the environment asks for them by name.
bool AskedForDriver(const char* driver) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (!asked) return false;
  std::string list(asked);
  for (char& c : list) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return list.find(driver) != std::string::npos;
}

// One laid-out line of a label with its rendering, kept for as long as the
// line at that place keeps its text: the typewriter only ever extends the last
// line or starts a new one, so a tick renders one line, not the whole label.
struct LineTexture {
  std::string text;
  TexturePtr texture;  // none for an empty line
  SDL_Rect where{};    // relative to the label's top-left
};

struct Label {
  LabelDesc desc;
  std::string utf8;
  bool changed = true;
  std::vector<LineTexture> lines;
};

}  // namespace

struct SdlHost::Impl {
  explicit Impl(std::unique_ptr<Media> m) : media(std::move(m)), instance(SingleInstance::DefaultLockPath()) {
    // The events subsystem turns SIGINT and SIGTERM into a quit event from
    // the start, so an interrupt during start-up still ends through shut-down.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
      throw FatalError(std::string("cannot start SDL: ") + SDL_GetError());
    }
  }

  ~Impl() {
    GiveBackScreen();
    fonts.reset();
    media.reset();  // it may hold SDL's audio device
    while (videoUsers > 0) CloseVideo();
    SDL_Quit();
  }

  Millis Now() const { return static_cast<Millis>(SDL_GetTicks64()); }

  void OpenVideo() {
    if (videoUsers == 0) {
      // Software rendering straight to the window: no OpenGL start-up on the
      // first frame, and nothing running while the window is idle.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
      SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
      SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) ScreenFails(SDL_GetError());
      const char* driver = SDL_GetCurrentVideoDriver();
      for (const char* invisible : {"offscreen", "dummy"}) {
        if (driver && std::strcmp(driver, invisible) == 0 && !AskedForDriver(invisible)) {
          SDL_QuitSubSystem(SDL_INIT_VIDEO);
          ScreenFails("no display is reachable");
        }
      }
    }
    ++videoUsers;
  }

  void CloseVideo() {
    if (videoUsers == 0) return;
    if (--videoUsers == 0) {
      GiveBackScreen();
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
  }

  void TakeScreen() {
    if (window) return;
    if (videoUsers == 0) ScreenFails("the display has not been opened");
    SDL_Rect bounds{0, 0, kScreenWidth, kScreenHeight};
    SDL_Rect usable = bounds;
    SDL_GetDisplayBounds(0, &bounds);
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = bounds;
    // A borderless window at the screen's own size and place covers it
    // without SDL's full-screen request, which waits up to 100 ms for a
    // window manager that may not exist. Where panels take part of the
    // screen there is a window manager, and it is asked for full screen.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
    if (!SDL_RectEquals(&bounds, &usable)) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window.reset(SDL_CreateWindow(kTitle, bounds.x, bounds.y, bounds.w, bounds.h, flags));
    if (!window) ScreenFails(SDL_GetError());
    // No input method may take the keys: every key advances the text.
    SDL_StopTextInput();
    renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, 0));
    if (!renderer) ScreenFails(SDL_GetError());
    if (SDL_RenderSetLogicalSize(renderer.get(), kScreenWidth, kScreenHeight) != 0 ||
        SDL_RenderSetIntegerScale(renderer.get(), SDL_TRUE) != 0) {
      ScreenFails(SDL_GetError());
    }
    // SDL's RGB888 is a 32-bit word 0x00RRGGBB, the surface's own layout.
    surfaceTexture.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                           kScreenWidth, kScreenHeight));
    if (!surfaceTexture) ScreenFails(SDL_GetError());
    // The software renderer draws straight into the window's framebuffer,
    // which keeps the last frame: a present need only redraw what changed.
    SDL_RendererInfo info{};
    frameKept = SDL_GetRendererInfo(renderer.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    frameValid = false;
    for (Label& label : labels) label.changed = true;
  }

  void CheckDisplayMode(int width, int height, int bitsPerPixel) {
    const std::string mode =
        std::to_string(width) + " x " + std::to_string(height) + " x " + std::to_string(bitsPerPixel);
    if (!window) throw FatalError("cannot set the display mode " + mode + ": the screen has not been taken");
    if (width != kScreenWidth || height != kScreenHeight || bitsPerPixel != 32) {
      throw FatalError("cannot set the display mode " + mode + ": the window is 640 x 480 x 32");
    }
    // 32 bits per pixel is eight bits for each of red, green and blue.
    const Uint32 format = SDL_GetWindowPixelFormat(window.get());
    if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_BITSPERPIXEL(format) < 24) {
      throw FatalError("cannot set the display mode " + mode + ": the screen shows " +
                       std::to_string(SDL_BITSPERPIXEL(format)) + "-bit colour");
    }
  }

  void HideWindow() {
    if (window) SDL_HideWindow(window.get());
    shown = false;
  }

  void GiveBackScreen() {
    for (Label& label : labels) label.lines.clear();
    surfaceTexture.reset();
    renderer.reset();
    if (window) SDL_HideWindow(window.get());
    window.reset();
    shown = false;
  }

  void Show() {
    frameValid = false;
    SDL_ShowWindow(window.get());
    shown = everShown = true;
  }

  TTF_Font* FontFor(const LabelDesc& desc) {
    if (!fonts) fonts = std::make_unique<FontLibrary>();
    return fonts->Get(desc.font);
  }

  // Lays the label out again and draws the lines whose text changed. Adds to
  // `changed`, in window coordinates, where the label looks different now: a
  // typed character touches only its own line.
  void RenderLabel(Label& label, std::vector<SDL_Rect>& changed) {
    label.changed = false;
    const Rect& r = label.desc.rect;
    const auto touched = [&](const SDL_Rect& where) {
      if (where.w > 0 && where.h > 0) changed.push_back(SDL_Rect{where.x + r.x, where.y + r.y, where.w, where.h});
    };
    if (label.utf8.empty()) {
      for (const LineTexture& line : label.lines) touched(line.where);
      label.lines.clear();
      return;
    }
    TTF_Font* font = FontFor(label.desc);
    const TextBox box{label.desc.rect.width, label.desc.rect.height, TTF_FontLineSkip(font), TTF_FontHeight(font)};
    auto lines = LayoutText(label.utf8, box, [this, font](std::string_view text) { return fonts->Width(font, text); });
    for (std::size_t i = lines.size(); i < label.lines.size(); ++i) touched(label.lines[i].where);
    const SDL_Color white{(kTextColour >> 16) & 0xFF, (kTextColour >> 8) & 0xFF, kTextColour & 0xFF, 255};
    label.lines.resize(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      LineTexture& line = label.lines[i];
      if (line.text == lines[i]) continue;
      const SDL_Rect before = line.where;
      if (lines[i].empty()) {  // nothing to draw: a blank line between others
        touched(before);
        line = {};
        continue;
      }
      SdlSurfacePtr text(TTF_RenderUTF8_Blended(font, lines[i].c_str(), white));
      if (!text) throw FatalError(std::string("cannot draw the text of ") + label.desc.name + ": " + TTF_GetError());
      TexturePtr texture(SDL_CreateTextureFromSurface(renderer.get(), text.get()));
      if (!texture) throw FatalError(std::string("cannot draw the text of ") + label.desc.name + ": " + SDL_GetError());
      SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
      line = {std::move(lines[i]), std::move(texture), SDL_Rect{0, static_cast<int>(i) * box.lineSkip, text->w, text->h}};
      SDL_Rect both = line.where;
      if (before.w > 0 && before.h > 0) SDL_UnionRect(&before, &line.where, &both);
      touched(both);
      ++linesRendered;
    }
  }

  static SDL_Rect AreaOf(const Label& label) {
    const Rect& r = label.desc.rect;
    return SDL_Rect{r.x, r.y, r.width, r.height};
  }

  // The label's lines over what is drawn beneath them, inside `area`.
  void DrawLabel(const Label& label, const SDL_Rect& area) {
    const Rect& r = label.desc.rect;
    const SDL_Rect own = AreaOf(label);
    SDL_Rect clip;
    if (!SDL_IntersectRect(&own, &area, &clip)) return;
    SDL_RenderSetClipRect(renderer.get(), &clip);
    for (const LineTexture& line : label.lines) {
      if (!line.texture) continue;
      SDL_Rect dst = line.where;
      dst.x += r.x;
      dst.y += r.y;
      SDL_RenderCopy(renderer.get(), line.texture.get(), nullptr, &dst);
    }
  }

  void Present() {
    if (!renderer || !shown) return;
    const TraceSpan span("present");
    // A frame that is still on the window and shows the same surface needs
    // only the labels whose captions changed drawn again.
    const bool wholeFrame = !frameValid || surface.dirty();
    if (surface.dirty()) {
      SDL_UpdateTexture(surfaceTexture.get(), nullptr, surface.pixels().data(), kScreenWidth * sizeof(Pixel));
      surface.ClearDirty();
    }
    const SDL_Rect screen{0, 0, kScreenWidth, kScreenHeight};
    std::vector<SDL_Rect> touched;
    for (Label& label : labels) {
      if (label.changed) RenderLabel(label, touched);
    }
    // Each area is clipped to the screen; a label's lines never reach past
    // the label, as DrawLabel clips them to it.
    std::vector<SDL_Rect> changedAreas;
    for (const SDL_Rect& where : touched) {
      SDL_Rect area;
      if (SDL_IntersectRect(&where, &screen, &area)) changedAreas.push_back(area);
    }
    if (wholeFrame) {
      // The surface covers the whole picture; only the bars around it, if
      // the window is larger, need clearing, and they stay clear.
      if (!frameValid) SDL_RenderClear(renderer.get());
      SDL_RenderCopy(renderer.get(), surfaceTexture.get(), nullptr, nullptr);
      for (const Label& label : labels) DrawLabel(label, screen);
    } else {
      // The surface goes back under a changed label, then every label that
      // reaches into that area is drawn there again, in order.
      for (const SDL_Rect& area : changedAreas) {
        SDL_RenderSetClipRect(renderer.get(), &area);
        SDL_RenderCopy(renderer.get(), surfaceTexture.get(), &area, &area);
        for (const Label& label : labels) DrawLabel(label, area);
      }
    }
    SDL_RenderSetClipRect(renderer.get(), nullptr);
    SDL_RenderPresent(renderer.get());
    frameValid = frameKept;
    if (++presentCount == 1) TraceLine("first-present " + std::to_string(ClockNs(CLOCK_REALTIME)));
  }

  bool CaptionsChanged() const {
    return std::any_of(labels.begin(), labels.end(), [](const Label& l) { return l.changed; });
  }

  // Close takes effect once the running handler has returned.
  void AfterHandler() {
    if (closeRequested && !ended) {
      closeRequested = false;
      ended = true;
      const TraceSpan span("handler unload");
      handler->OnUnload();
      return;
    }
    if (shown && (surface.dirty() || CaptionsChanged())) Present();
  }

  // `span` names the handler for the trace: "handler <kind>".
  template <typename F>
  void Dispatch(const char* span, F&& run) {
    if (ended) return;
    {
      const TraceSpan traced(span);
      run();
    }
    AfterHandler();
  }

  int LabelAt(int x, int y) const {
    for (std::size_t i = 0; i < labels.size(); ++i) {
      if (labels[i].desc.rect.Contains(x, y)) return static_cast<int>(i);
    }
    return -1;
  }

  void HandleEvent(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        Dispatch("handler close", [&] { closeRequested = true; });
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          Dispatch("handler close", [&] { closeRequested = true; });
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          frameValid = false;
          Present();
        }
        break;
      case SDL_KEYDOWN:  // repeats too: a held key keeps advancing
        Dispatch("handler key", [&] { handler->OnKeyDown(); });
        break;
      case SDL_MOUSEBUTTONDOWN: {
        // The renderer has already mapped the position to the 640 x 480 picture.
        const int label = LabelAt(e.button.x, e.button.y);
        if (label < 0) {
          Dispatch("handler mouse", [&] { handler->OnMouseDown(); });
        } else if (e.button.button == SDL_BUTTON_LEFT) {
          pressedLabel = label;
        }
        break;
      }
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) {
          const int label = pressedLabel;
          pressedLabel = -1;
          if (label >= 0 && LabelAt(e.button.x, e.button.y) == label) {
            Dispatch("handler label", [&] { handler->OnLabelClick(label); });
          }
        }
        break;
      default:
        break;
    }
  }

  void Loop() {
    while (!ended) {
      const Millis now = Now();
      if (const auto timer = timers.PopDue(now)) {
        if constexpr (kTrace) TraceLine("tick " + std::to_string(*timer) + " " + std::to_string(ClockNs(CLOCK_REALTIME)));
        Dispatch("handler timer", [&] { handler->OnTimer(*timer); });
        continue;
      }
      int timeoutMs = -1;  // nothing due: sleep until input
      if (const auto due = timers.NextDue()) timeoutMs = static_cast<int>(std::clamp<Millis>(*due - now, 0, INT_MAX));
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, timeoutMs)) HandleEvent(event);
    }
  }

  std::unique_ptr<Media> media;
  SingleInstance instance;
  Surface surface;
  std::vector<Label> labels;
  TimerQueue timers;
  std::unique_ptr<FontLibrary> fonts;
  int videoUsers = 0;
  WindowPtr window;
  RendererPtr renderer;
  TexturePtr surfaceTexture;
  WindowHandler* handler = nullptr;
  bool frameKept = false;   // the renderer leaves each frame in place until the next
  bool frameValid = false;  // the window holds the last frame drawn, whole
  bool shown = false;
  bool everShown = false;
  bool closeRequested = false;
  bool ended = false;
  int pressedLabel = -1;
  int presentCount = 0;
  int linesRendered = 0;
};

namespace {

// The display objects of start-up: opening the video subsystem, taking the
// screen (cooperative level 17) and giving it back (level 8, or release).
class SdlDisplay : public Display {
 public:
  explicit SdlDisplay(SdlHost::Impl& host) : host_(host) { host_.OpenVideo(); }
  ~SdlDisplay() override { host_.CloseVideo(); }

  void SetCooperativeLevel(int flags) override {
    if (flags == kCooperativeFullscreenExclusive) {
      host_.TakeScreen();
    } else if (flags == kCooperativeNormal) {
      host_.GiveBackScreen();
    } else {
      throw FatalError("cannot set the cooperative level " + std::to_string(flags));
    }
  }
  void SetDisplayMode(int width, int height, int bitsPerPixel) override {
    host_.CheckDisplayMode(width, height, bitsPerPixel);
  }
  // The monitor's mode was never changed; leaving is hiding the window.
  void RestoreDisplayMode() override { host_.HideWindow(); }

 private:
  SdlHost::Impl& host_;
};

}  // namespace

SdlHost::SdlHost(std::unique_ptr<Media> media) : impl_(std::make_unique<Impl>(std::move(media))) {}
SdlHost::~SdlHost() = default;

Surface& SdlHost::surface() { return impl_->surface; }

LabelId SdlHost::AddLabel(const LabelDesc& desc) {
  impl_->labels.push_back(Label{desc, Utf16ToUtf8(desc.caption), true, {}});
  return static_cast<LabelId>(impl_->labels.size() - 1);
}

void SdlHost::SetCaption(LabelId label, std::u16string_view caption) {
  Label& l = impl_->labels.at(static_cast<std::size_t>(label));
  if (l.desc.caption == caption) return;
  l.desc.caption = caption;
  l.utf8 = Utf16ToUtf8(caption);
  l.changed = true;
  if constexpr (kTrace) TraceLine("caption " + std::to_string(label) + " " + l.utf8);
}

const std::u16string& SdlHost::Caption(LabelId label) const {
  return impl_->labels.at(static_cast<std::size_t>(label)).desc.caption;
}

TimerId SdlHost::AddTimer(Millis intervalMs, bool enabled) { return impl_->timers.Add(intervalMs, enabled, impl_->Now()); }
void SdlHost::SetTimerEnabled(TimerId timer, bool enabled) { impl_->timers.SetEnabled(timer, enabled, impl_->Now()); }
bool SdlHost::TimerEnabled(TimerId timer) const { return impl_->timers.Enabled(timer); }

void SdlHost::Refresh() { impl_->Present(); }
void SdlHost::Close() { impl_->closeRequested = true; }

// Only the window system's queue is filled; running a handler here could, for
// one, restart the music that shut-down has just stopped.
void SdlHost::DoEvents() { SDL_PumpEvents(); }

bool SdlHost::OtherInstanceRunning() { return impl_->instance.OtherInstanceRunning(); }

std::unique_ptr<Display> SdlHost::CreateDisplay() { return std::make_unique<SdlDisplay>(*impl_); }

Image SdlHost::LoadPicture(std::string_view windowsPath) {
  return LoadJpegFile(ResolveHostPath(windowsPath), windowsPath);
}

Media& SdlHost::media() { return *impl_->media; }

int SdlHost::Run(WindowHandler& handler) {
  Impl& h = *impl_;
  h.handler = &handler;
  {
    const TraceSpan span("handler load");
    h.handler->OnLoad();
  }
  if (h.closeRequested) {  // a second copy: nothing is shown
    h.AfterHandler();
    h.GiveBackScreen();
    return 0;
  }
  if (!h.window) {
    // Start-up did not take the screen; the window still needs one.
    h.OpenVideo();
    h.TakeScreen();
  }
  h.Show();
  h.timers.RestartAll(h.Now());
  h.Present();
  h.Loop();
  h.GiveBackScreen();
  return 0;
}

void SdlHost::ReportFatal(std::string_view message) {
  impl_->GiveBackScreen();
  const std::string text(message);
  std::fprintf(stderr, "velmora: %s\n", text.c_str());
  std::fflush(stderr);
  // Before the window was seen nobody waits for it: end at once, without a box.
  if (impl_->everShown) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kTitle, text.c_str(), nullptr);
}

int SdlHost::presentCount() const { return impl_->presentCount; }
int SdlHost::linesRendered() const { return impl_->linesRendered; }

std::unique_ptr<SdlHost> CreateSdlHost(std::unique_ptr<Media> media) {
  return std::make_unique<SdlHost>(std::move(media));
}

}  // namespace velmora::platform
