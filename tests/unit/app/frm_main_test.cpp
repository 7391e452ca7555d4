#include "app/frm_main.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/window_description.h"
#include "music/module1.h"
#include "platform/fake_host.h"
#include "platform/fatal.h"

namespace velmora::app {
namespace {

using platform::FakeHost;
using platform::Image;
using platform::Pixel;
using platform::Rgb;

const std::vector<std::u16string> kLines = {u"「一行目。」", u"二行目｡"};

Image Filled(Pixel colour) { return Image{640, 480, std::vector<Pixel>(640 * 480, colour)}; }

class MainWindow : public ::testing::Test {
 protected:
  FakeHost host;
  FrmMain window{host, kLines};
};

TEST_F(MainWindow, StartUpRunsItsStepsInOrderAndLeavesTheTypewriterToStartByItself) {
  host.Run(window);
  const std::vector<std::string> expected = {
      "display.create",
      "display.cooperative 17",
      "display.mode 640x480x32",
      "mci stop midifile ",
      "mci close midifile",
      R"(mci open ".\Sound\nigiwau.mid" type sequencer alias midifile)",
      "mci play midifile from 0",
      "timer " + std::to_string(window.timBgmcheck) + " on",
      R"(picture .\back\back01.jpg)",
  };
  EXPECT_EQ(host.log, expected);
  EXPECT_EQ(music::bgmNoLoop, 0);
  EXPECT_EQ(window.engine().msgLines[1], kLines[1]);
  EXPECT_EQ(host.Caption(window.lbeMsgbox), u"");
  EXPECT_EQ(host.Caption(window.lbeSave), u"SAVE");
  EXPECT_EQ(host.Caption(window.lbeExit), u"EXIT");
  EXPECT_TRUE(host.TimerEnabled(window.timMsg));
  EXPECT_FALSE(host.TimerEnabled(window.timMsgSkip));
  // The message window is drawn over back01.
  EXPECT_EQ(host.surface().At(80, 340), FakeHost::PictureFor(R"(.\back\back01.jpg)").At(80, 340) & kTint);
  host.AdvanceMs(100);
  EXPECT_EQ(host.Caption(window.lbeMsgbox), u"「");
}

TEST_F(MainWindow, ASecondInstanceClosesAtOnceWithoutTouchingTheDisplay) {
  host.otherInstance = true;
  host.Run(window);
  EXPECT_TRUE(host.ended());
  const std::vector<std::string> expected = {"close", "mci stop midifile ", "mci close midifile"};
  EXPECT_EQ(host.log, expected);
}

TEST_F(MainWindow, ExitRunsShutDownInOrderAtAnyTime) {
  host.Run(window);
  host.ClickLabel(window.lbeSkip);
  host.AdvanceMs(200);
  host.log.clear();
  host.ClickLabel(window.lbeExit);
  EXPECT_TRUE(host.ended());
  const std::vector<std::string> expected = {
      "close",
      "mci stop midifile ",
      "mci close midifile",
      "timer " + std::to_string(window.timBgmcheck) + " off",
      "display.restore",
      "display.cooperative 8",
      "doevents",
      "display.release",
  };
  EXPECT_EQ(host.log, expected);
  EXPECT_FALSE(host.fakeMedia().open());
}

TEST_F(MainWindow, AScreenThatCannotBeTakenEndsStartUpBeforeAnyMusic) {
  host.displayFails = true;
  EXPECT_THROW(host.Run(window), platform::FatalError);
  EXPECT_TRUE(host.fakeMedia().commands().empty());
}

TEST_F(MainWindow, AMissingFirstBackgroundEndsStartUpWithTheFileNamed) {
  host.missingPictures.insert(R"(.\back\back01.jpg)");
  try {
    host.Run(window);
    FAIL();
  } catch (const platform::FatalError& e) {
    EXPECT_NE(std::string(e.what()).find(R"(.\back\back01.jpg)"), std::string::npos);
  }
  EXPECT_TRUE(host.fakeMedia().playing());  // the music had started; main stops it
}

TEST_F(MainWindow, InputOverLabelsGoesToThoseLabelsOnly) {
  host.Run(window);
  host.AdvanceMs(50 * 10);  // line 0 complete
  const auto pos = window.engine().msgPos;
  for (std::string_view name : {"lbeName", "lbeLoad", "lbeSave"}) {  // LOAD first: nothing is saved yet
    const platform::Rect r = host.label(host.LabelNamed(name)).rect;
    host.PressMouse(r.x + 2, r.y + 2);
  }
  EXPECT_EQ(window.engine().msgPos, pos);
  const platform::Rect msg = host.label(window.lbeMsgbox).rect;
  host.PressMouse(msg.x + 5, msg.y + 5);
  EXPECT_EQ(window.engine().msgPos, pos + 1);
  host.PressMouse(5, 5);  // the window's own surface completes the line
  EXPECT_EQ(window.engine().msgDone, 1);
  host.PressKey();
  EXPECT_EQ(window.engine().msgPos, pos + 2);
}

class MessageWindowPixels : public ::testing::Test {
 protected:
  void Draw(Pixel background, int times = 1) {
    host.surface().SetPicture(Filled(background));
    for (int i = 0; i < times; ++i) window.DrawMessageWindow();
  }
  FakeHost host;
  FrmMain window{host, kLines};
};

TEST_F(MessageWindowPixels, TintAndsEachChannelAndFramesAreWhite) {
  const std::pair<Pixel, Pixel> cases[] = {
      {platform::kWhite, Rgb(32, 96, 255)}, {Rgb(200, 150, 100), Rgb(0, 0, 100)}, {platform::kBlack, platform::kBlack}};
  for (const auto& [before, after] : cases) {
    Draw(before);
    EXPECT_EQ(host.surface().At(300, 400), after);
    EXPECT_EQ(host.surface().At(80, 340), after);   // name tab
    EXPECT_EQ(host.surface().At(80, 355), after);   // where tab and panel meet: one tint
    EXPECT_EQ(host.surface().At(500, 400), after);  // the gap between the frames
    EXPECT_EQ(host.surface().At(300, 464), after);  // the two lowest panel rows
    EXPECT_EQ(host.surface().At(300, 465), after);
    EXPECT_EQ(host.surface().At(300, 466), before);
    EXPECT_EQ(host.surface().At(39, 400), before);
    EXPECT_EQ(host.surface().At(601, 400), before);
    EXPECT_EQ(host.surface().At(40, 400), after);  // the tint runs one pixel outside each frame
    EXPECT_EQ(host.surface().At(600, 400), after);
    EXPECT_EQ(host.surface().At(300, 320), before);
    for (auto [x, y] : {std::pair{41, 400},
                        {499, 400},
                        {300, 356},
                        {300, 463},
                        {501, 400},
                        {599, 400},
                        {41, 322},
                        {119, 354},
                        {80, 322}}) {
      EXPECT_EQ(host.surface().At(x, y), platform::kWhite) << x << "," << y;
    }
  }
}

TEST_F(MessageWindowPixels, DrawingTwiceLeavesTheImageOfOneDrawing) {
  Draw(Rgb(200, 150, 100));
  const auto once = host.surface().pixels();
  Draw(Rgb(200, 150, 100), 2);
  EXPECT_EQ(host.surface().pixels(), once);
  EXPECT_EQ(host.surface().penMode(), platform::PenMode::CopyPen);
}

}  // namespace
}  // namespace velmora::app
