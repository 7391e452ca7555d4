// The real host on SDL's dummy video driver: no display is needed, but the
// event loop, timers, labels with real fonts, Close and the fatal paths run.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/fatal.h"
#include "platform/sdl/sdl_host.h"

namespace velmora::platform {
namespace {

class SilentMedia : public Media {
 public:
  std::uint32_t SendString(std::string_view, char*, std::uint32_t, std::uintptr_t) override { return kMciSuccess; }
};

class ScriptedWindow : public WindowHandler {
 public:
  explicit ScriptedWindow(SdlHost& host) : host_(host) {}
  void OnLoad() override {
    if (host_.OtherInstanceRunning() && quitIfOther) {
      host_.Close();
      return;
    }
    display = host_.CreateDisplay();
    display->SetCooperativeLevel(kCooperativeFullscreenExclusive);
    display->SetDisplayMode(640, 480, 32);
    name = host_.AddLabel({"lbeName", u"", {48, 328, 81, 29}, {"ＭＳ Ｐゴシック", 24, false}});
    exitLabel = host_.AddLabel({"lbeExit", u"EXIT", {504, 440, 89, 25}, {"ＭＳ Ｐゴシック", 21, true}});
    typing = host_.AddTimer(50, true);
    host_.AddTimer(1000, true);
    host_.surface().FilledBox(0, 0, 639, 479, Rgb(10, 20, 30));
  }
  void OnUnload() override {
    log += "unload;";
    if (!display) return;  // a second copy never took the screen
    display->RestoreDisplayMode();
    display->SetCooperativeLevel(kCooperativeNormal);
    host_.DoEvents();
    display.reset();
  }
  void OnKeyDown() override {}
  void OnMouseDown() override {}
  void OnLabelClick(LabelId) override {}
  void OnTimer(TimerId timer) override {
    if (timer != typing) return;
    ++ticks;
    host_.SetCaption(name, ticks % 2 ? u"ことね「あいうえお」" : u"まゆ");
    if (ticks == 4) {
      host_.Close();
      log += "close;";
      host_.SetCaption(exitLabel, u"EXIT");  // still in the handler: nothing ends yet
      log += "after close;";
    }
  }

  SdlHost& host_;
  bool quitIfOther = true;
  std::unique_ptr<Display> display;
  LabelId name = -1;
  LabelId exitLabel = -1;
  TimerId typing = -1;
  int ticks = 0;
  std::string log;
};

// Types a caption one character a tick into a message box, as the message
// window does, then blanks it and starts the next one.
class TypingWindow : public WindowHandler {
 public:
  explicit TypingWindow(SdlHost& host) : host_(host) {}
  void OnLoad() override {
    display = host_.CreateDisplay();
    display->SetCooperativeLevel(kCooperativeFullscreenExclusive);
    box = host_.AddLabel({"lbeMsgbox", u"", {48, 360, 425, 105}, {"ＭＳ Ｐゴシック", 24, false}});
    host_.AddTimer(5, true);
  }
  void OnUnload() override { display.reset(); }
  void OnKeyDown() override {}
  void OnMouseDown() override {}
  void OnLabelClick(LabelId) override {}
  void OnTimer(TimerId) override {
    ++ticks;
    if (ticks <= static_cast<int>(kText.size())) {
      host_.SetCaption(box, kText.substr(0, ticks));
    } else if (ticks == static_cast<int>(kText.size()) + 1) {
      host_.SetCaption(box, u"");
    } else if (ticks == static_cast<int>(kText.size()) + 2) {
      host_.SetCaption(box, u"あ");
    } else {
      host_.Close();
    }
  }

  // Two lines and a half of the box, with nothing that moves a break back.
  static constexpr std::u16string_view kText =
      u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらり";
  SdlHost& host_;
  std::unique_ptr<Display> display;
  LabelId box = -1;
  int ticks = 0;
};

// Puts a gamepad's events in the queue on the first tick, as SDL does for a
// pad, and counts what reaches the window as keys and presses.
class GamepadWindow : public WindowHandler {
 public:
  explicit GamepadWindow(SdlHost& host) : host_(host) {}
  void OnLoad() override {
    display = host_.CreateDisplay();
    display->SetCooperativeLevel(kCooperativeFullscreenExclusive);
    host_.AddTimer(20, true);
  }
  void OnUnload() override { display.reset(); }
  void OnKeyDown() override { ++keys; }
  void OnMouseDown() override { ++presses; }
  void OnLabelClick(LabelId) override { ++presses; }
  void OnTimer(TimerId) override {
    if (++ticks == 1) {
      for (const Uint8 button : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_DPAD_UP}) {
        Push(SDL_CONTROLLERBUTTONDOWN, button);
        Push(SDL_CONTROLLERBUTTONUP, button);
      }
      SDL_Event axis{};
      axis.type = SDL_CONTROLLERAXISMOTION;
      for (const Uint8 which : {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}) {
        axis.caxis.axis = which;
        axis.caxis.value = 32767;
        SDL_PushEvent(&axis);
      }
    } else if (ticks == 4) {
      host_.Close();
    }
  }
  static void Push(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }

  SdlHost& host_;
  std::unique_ptr<Display> display;
  int ticks = 0;
  int keys = 0;
  int presses = 0;
};

// Draws the surface again, first with the pixels it already has, then with
// a small box of a new colour, noting what the display was sent after each.
class RedrawWindow : public WindowHandler {
 public:
  explicit RedrawWindow(SdlHost& host) : host_(host) {}
  void OnLoad() override {
    display = host_.CreateDisplay();
    display->SetCooperativeLevel(kCooperativeFullscreenExclusive);
    host_.surface().FilledBox(0, 0, 639, 479, Rgb(10, 20, 30));
    host_.AddTimer(10, true);
  }
  void OnUnload() override { display.reset(); }
  void OnKeyDown() override {}
  void OnMouseDown() override {}
  void OnLabelClick(LabelId) override {}
  void OnTimer(TimerId) override {
    sent.push_back(host_.pixelsSent());
    if (sent.size() == 1) host_.surface().FilledBox(0, 0, 639, 479, Rgb(10, 20, 30));
    if (sent.size() == 2) host_.surface().FilledBox(100, 200, 109, 209, Rgb(200, 20, 30));
    if (sent.size() == 3) host_.Close();
  }

  SdlHost& host_;
  std::unique_ptr<Display> display;
  std::vector<std::int64_t> sent;
};

// Opens the history, and changes the window's size either before opening it
// or while it is open, then keeps what the framebuffer shows.
class ResizedHistoryWindow : public WindowHandler {
 public:
  ResizedHistoryWindow(SdlHost& host, bool resizeWhileOpen) : host_(host), resizeWhileOpen_(resizeWhileOpen) {}
  void OnLoad() override {
    display = host_.CreateDisplay();
    display->SetCooperativeLevel(kCooperativeFullscreenExclusive);
    box = host_.AddLabel({"lbeMsgbox", u"", {48, 360, 425, 105}, {"ＭＳ Ｐゴシック", 24, false}});
    host_.surface().FilledBox(0, 0, 639, 479, Rgb(200, 180, 90));
    host_.AddTimer(20, true);
  }
  void OnUnload() override { display.reset(); }
  void OnKeyDown() override {}
  void OnMouseDown() override {}
  void OnLabelClick(LabelId) override {}
  void OnTimer(TimerId) override {
    ++ticks;
    const int open = resizeWhileOpen_ ? 1 : 2, resize = resizeWhileOpen_ ? 2 : 1;
    if (ticks == open) host_.ShowBacklog(box, kEntries);
    if (ticks == resize) {
      SDL_Window* window = TheWindow();
      ASSERT_NE(window, nullptr);
      SDL_SetWindowSize(window, 800, 600);
    }
    if (ticks == 4) {
      SDL_Surface* framebuffer = SDL_GetWindowSurface(TheWindow());
      ASSERT_NE(framebuffer, nullptr);
      width = framebuffer->w;
      height = framebuffer->h;
      const auto* pixels = static_cast<const std::uint8_t*>(framebuffer->pixels);
      shown.assign(pixels, pixels + static_cast<std::ptrdiff_t>(framebuffer->h) * framebuffer->pitch);
      host_.Close();
    }
  }

  // The host's one window, whichever number SDL gave it in this process.
  static SDL_Window* TheWindow() {
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 1000 && !window; ++id) window = SDL_GetWindowFromID(id);
    return window;
  }

  static constexpr BacklogEntry kEntries[] = {
      {u"", u"あいうえおかきくけこさしすせそたちつてとなにぬねの"},
      {u"まゆ", u"はひふへほまみむめもやゆよらりるれろわをん"},
  };
  SdlHost& host_;
  bool resizeWhileOpen_;
  std::unique_ptr<Display> display;
  LabelId box = -1;
  int ticks = 0;
  int width = 0, height = 0;
  std::vector<std::uint8_t> shown;
};

class SdlHostSmoke : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    char tmpl[] = "/tmp/velmora-host-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(SdlHostSmoke, RunsTimersUntilCloseThenUnloadsAfterTheHandler) {
  auto host = CreateSdlHost("velmora test", std::make_unique<SilentMedia>());
  ScriptedWindow window(*host);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(host->Run(window), 0);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(window.ticks, 4);
  EXPECT_EQ(window.log, "close;after close;unload;");
  // Four 50 ms ticks counted from the first show: never early. How late is
  // left to the count of ticks, which one preemption of a slow machine does not change.
  EXPECT_GE(elapsed, std::chrono::milliseconds(190));
  EXPECT_EQ(host->presentCount(), 4);  // the first frame and the three caption changes before the close
  EXPECT_EQ(host->Caption(window.name), u"まゆ");
}

TEST_F(SdlHostSmoke, TypingRendersOnlyTheLineThatGrew) {
  auto host = CreateSdlHost("velmora test", std::make_unique<SilentMedia>());
  TypingWindow window(*host);
  EXPECT_EQ(host->Run(window), 0);
  const int typed = static_cast<int>(TypingWindow::kText.size());
  ASSERT_EQ(window.ticks, typed + 3);
  EXPECT_EQ(host->presentCount(), 1 + typed + 2);  // the first frame, every character, the blank, あ
  // Each character extends the last line or starts one; the earlier lines'
  // renderings are kept. The blank drops them, so the next caption renders anew.
  EXPECT_EQ(host->linesRendered(), typed + 1);
  EXPECT_EQ(host->Caption(window.box), u"あ");
}

// On the dummy driver's 1024 x 768 screen the picture is drawn at 1.6 times.
// A typed character sends about its own cell, 24 x 24 pixels of the picture
// and 38 x 38 of the screen; the whole line would be 425 x 24, 680 x 38.
TEST_F(SdlHostSmoke, TypingSendsTheDisplayLittleMoreThanEachNewCharacter) {
  auto host = CreateSdlHost("velmora test", std::make_unique<SilentMedia>());
  TypingWindow window(*host);
  EXPECT_EQ(host->Run(window), 0);
  const int typed = static_cast<int>(TypingWindow::kText.size());
  const std::int64_t firstFrame = 1024 * 768;
  const std::int64_t perCharacter = (host->pixelsSent() - firstFrame) / (typed + 2);
  EXPECT_GT(perCharacter, 20 * 20);
  EXPECT_LT(perCharacter, 2 * 40 * 40);
}

// Only the pixels of the surface that differ from what is shown are sent: a
// 10 x 10 box is 16 x 16 on the dummy driver's screen, with a blended edge.
TEST_F(SdlHostSmoke, ASurfaceDrawnAgainSendsOnlyWhatItsPixelsChanged) {
  auto host = CreateSdlHost("velmora test", std::make_unique<SilentMedia>());
  RedrawWindow window(*host);
  EXPECT_EQ(host->Run(window), 0);
  ASSERT_EQ(window.sent.size(), 3u);
  EXPECT_EQ(window.sent[0], 1024 * 768);  // the first frame
  EXPECT_EQ(window.sent[1], window.sent[0]);
  EXPECT_GE(window.sent[2] - window.sent[1], 16 * 16);
  EXPECT_LE(window.sent[2] - window.sent[1], 18 * 18);
}

TEST_F(SdlHostSmoke, EveryGamepadButtonIsAKeyAndTheSticksAndTriggersDoNothing) {
  auto host = CreateSdlHost("velmora test", std::make_unique<SilentMedia>());
  GamepadWindow window(*host);
  EXPECT_EQ(host->Run(window), 0);
  EXPECT_EQ(window.keys, 3);
  EXPECT_EQ(window.presses, 0);
}

TEST_F(SdlHostSmoke, ASecondCopyClosesInLoadAndShowsNothing) {
  auto first = CreateSdlHost("velmora test", std::make_unique<SilentMedia>());
  ASSERT_FALSE(first->OtherInstanceRunning());
  auto second = CreateSdlHost("velmora test", std::make_unique<SilentMedia>());
  ScriptedWindow window(*second);
  // The name is bound once: a second host in the same process is refused too.
  EXPECT_EQ(second->Run(window), 0);
  EXPECT_EQ(window.log, "unload;");
  EXPECT_EQ(window.display, nullptr);
  EXPECT_EQ(second->presentCount(), 0);
}

TEST_F(SdlHostSmoke, PictureFailuresNameTheFileAsGiven) {
  auto host = CreateSdlHost("velmora test", std::make_unique<SilentMedia>());
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  std::filesystem::create_directory(dir_ / "back");
  std::ofstream(dir_ / "back" / "back02.jpg") << "not a picture";
  try {
    host->LoadPicture(".\\back\\back01.jpg");
    ADD_FAILURE() << "loaded a missing picture";
  } catch (const FatalError& e) {
    EXPECT_STREQ(e.what(), "cannot load the picture .\\back\\back01.jpg: No such file or directory");
  }
  try {
    host->LoadPicture(".\\BACK\\Back02.jpg");
    ADD_FAILURE() << "loaded a text file";
  } catch (const FatalError& e) {
    EXPECT_STREQ(e.what(), "cannot load the picture .\\BACK\\Back02.jpg: not a JPEG file");
  }
  std::filesystem::current_path(cwd);
}

// The history's lines are set for the screen they are drawn on: a screen that
// changes size while the history is open shows what opening it there shows.
TEST_F(SdlHostSmoke, TheHistoryFollowsAScreenThatChangesSizeWhileItIsOpen) {
  std::vector<std::uint8_t> shown[2];
  for (const bool whileOpen : {false, true}) {
    auto host = CreateSdlHost("velmora test", std::make_unique<SilentMedia>());
    ResizedHistoryWindow window(*host, whileOpen);
    ASSERT_EQ(host->Run(window), 0);
    ASSERT_EQ(window.width, 800);
    ASSERT_EQ(window.height, 600);
    shown[whileOpen] = window.shown;
  }
  ASSERT_FALSE(shown[0].empty());
  EXPECT_TRUE(shown[0] == shown[1]);
}

TEST_F(SdlHostSmoke, NoDisplayIsTheCannotTakeTheScreenFailure) {
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  auto host = CreateSdlHost("velmora test", std::make_unique<SilentMedia>());
  try {
    host->CreateDisplay();
    ADD_FAILURE() << "took a screen without a display";
  } catch (const FatalError& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with("cannot take the screen: ")) << e.what();
  }
  testing::internal::CaptureStderr();
  host->ReportFatal("cannot take the screen: no display is reachable");  // returns at once: nothing was shown
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "velmora: cannot take the screen: no display is reachable\n");
}

}  // namespace
}  // namespace velmora::platform
