#include <gtest/gtest.h>

#include <algorithm>

#include "app/frm_main.h"
#include "app/window_description.h"
#include "music/module1.h"
#include "platform/fake_host.h"
#include "platform/fatal.h"
#include "platform/host_paths.h"
#include "stage/stage.h"

namespace velmora::stage {
namespace {

using platform::FakeHost;
using platform::Pixel;

const std::vector<std::u16string> kNoLines;

// The real main window on the fake host after start-up, and a stage update
// that records which picture holders it reads.
class StageUpdate : public ::testing::Test {
 protected:
  StageUpdate() : window(host, kNoLines) {
    host.Run(window);
    host.fakeMedia().ClearCommands();
  }

  Stage RecordingStage() {
    return Stage({host, window.lbeName, window.timBgmcheck, [this] { window.DrawMessageWindow(); },
                  [this](std::string_view name) {
                    holdersRead.emplace_back(name);
                    return window.Holder(name);
                  },
                  [this] { window.PlayOpeningMusic(); }});
  }

  std::u16string Speaker() const { return host.Caption(window.lbeName); }
  const std::vector<std::string>& Music() { return host.fakeMedia().commands(); }

  // The surface's pixels inside the sprite rectangle where the mask is black.
  std::vector<Pixel> Silhouette(std::string_view code) {
    const SpritePlacement& p = *PlacementFor(code);
    const platform::BitmapView& mask = *window.Holder(p.mask);
    std::vector<Pixel> out;
    for (int y = 0; y < mask.height() && p.y + y < 320; ++y)
      for (int x = 0; x < mask.width(); ++x)
        if (mask.At(x, y) == platform::kBlack) out.push_back(host.surface().At(p.x + x, p.y + y));
    return out;
  }
  std::vector<Pixel> PoseInSilhouette(std::string_view code, int pose) const {
    const SpritePlacement& p = *PlacementFor(code);
    const platform::BitmapView& mask = *window.Holder(p.mask);
    const platform::BitmapView& picture = *window.Holder(PoseHolderName(code, pose));
    std::vector<Pixel> out;
    for (int y = 0; y < mask.height() && p.y + y < 320; ++y)
      for (int x = 0; x < mask.width(); ++x)
        if (mask.At(x, y) == platform::kBlack) out.push_back(picture.At(x, y));
    return out;
  }
  // What the surface shows for a bare background with the message window over it.
  std::vector<Pixel> BareBackground(std::string_view file) {
    platform::Surface saved = host.surface();
    host.surface().SetPicture(FakeHost::PictureFor(file));
    window.DrawMessageWindow();
    std::vector<Pixel> out = host.surface().pixels();
    host.surface() = saved;
    return out;
  }

  FakeHost host;
  app::FrmMain window;
  std::vector<std::string> holdersRead;
};

TEST_F(StageUpdate, IndicesWithoutEntryOnlyRedrawTheMessageWindow) {
  window.stage().UpdateStage(2);
  const auto before = host.surface().pixels();
  const auto logSize = host.log.size();
  for (int i : {0, 1, 4, 297, 313, 400, -5}) window.stage().UpdateStage(static_cast<std::int16_t>(i));
  EXPECT_EQ(host.surface().pixels(), before);
  EXPECT_EQ(host.log.size(), logSize);
  EXPECT_EQ(Speaker(), u"Oltan");
}

TEST_F(StageUpdate, SpeakerIsBlankedKeptAndReplacedAsTheEntriesSay) {
  window.stage().UpdateStage(2);
  window.stage().UpdateStage(3);
  EXPECT_EQ(Speaker(), u"");
  window.stage().UpdateStage(4);
  EXPECT_EQ(Speaker(), u"");
  window.stage().UpdateStage(13);
  window.stage().UpdateStage(15);  // background only
  EXPECT_EQ(Speaker(), u"Oltan");
  EXPECT_EQ(host.picturesLoaded.back(), R"(.\back\back00.jpg)");
  for (int i = 188; i <= 191; ++i) {
    window.stage().UpdateStage(static_cast<std::int16_t>(i));
    EXPECT_EQ(Speaker(), u"Rusa") << i;
  }
}

TEST_F(StageUpdate, ANewPoseReplacesTheOldOneInsideTheSilhouette) {
  window.stage().UpdateStage(23);
  window.stage().UpdateStage(39);
  EXPECT_EQ(Silhouette("Ma"), PoseInSilhouette("Ma", 3));
  window.stage().UpdateStage(41);
  EXPECT_EQ(Silhouette("Ma"), PoseInSilhouette("Ma", 2));
}

TEST_F(StageUpdate, ABackgroundChangeRemovesTheSprite) {
  window.stage().UpdateStage(60);
  window.stage().UpdateStage(65);
  EXPECT_EQ(Silhouette("Ma"), PoseInSilhouette("Ma", 1));
  window.stage().UpdateStage(67);
  EXPECT_EQ(host.surface().pixels(), BareBackground(R"(.\back\back04.jpg)"));
  EXPECT_EQ(Speaker(), u"Ilvi");
}

TEST_F(StageUpdate, Index131SetsTheSpeakerThenTheBackgroundThenDrawsTheSpriteUnderTheMessageWindow) {
  Stage stage = RecordingStage();
  host.log.clear();
  stage.UpdateStage(131);
  const auto at = [&](std::string_view entry) {
    return std::find(host.log.begin(), host.log.end(), entry) - host.log.begin();
  };
  EXPECT_LT(at("caption lbeName Vedda"), at(R"(picture .\back\back08.jpg)"));
  EXPECT_LT(at(R"(picture .\back\back08.jpg)"), at("refresh"));
  EXPECT_EQ(holdersRead, (std::vector<std::string>{"picTu_M", "picTu_02"}));
  EXPECT_EQ(Silhouette("Tu"), PoseInSilhouette("Tu", 2));
  // Below the top of the message window the sprite is tinted and crossed by the frames.
  const platform::BitmapView& mask = *window.Holder("picTu_M");
  const platform::BitmapView& pose = *window.Holder("picTu_02");
  int checked = 0;
  for (int x = 0; x < 300; ++x) {
    if (mask.At(x, 400 - 60) != platform::kBlack) continue;
    EXPECT_EQ(host.surface().At(150 + x, 400), pose.At(x, 400 - 60) & app::kTint);
    ++checked;
  }
  EXPECT_GT(checked, 50);
  EXPECT_EQ(host.surface().At(300, 356), platform::kWhite);  // the text frame's top edge crosses the sprite
}

TEST_F(StageUpdate, MusicEntriesSendTheirCommandsInOrderAndDriveTheWatcher) {
  const std::vector<std::string> stop = {"stop midifile ", "close midifile"};
  auto play = [](std::string_view file) {
    return std::vector<std::string>{"stop midifile ", "close midifile",
                                    "open \"" + std::string(file) + "\" type sequencer alias midifile",
                                    "play midifile from 0"};
  };
  window.stage().UpdateStage(81);
  EXPECT_EQ(Music(), play(R"(.\sound\siny018.mid)"));
  EXPECT_EQ(music::bgmNoLoop, 1);
  EXPECT_TRUE(host.TimerEnabled(window.timBgmcheck));

  host.fakeMedia().ClearCommands();
  window.stage().UpdateStage(81);  // again at the same index: the piece starts over
  EXPECT_EQ(Music(), play(R"(.\sound\siny018.mid)"));

  host.fakeMedia().ClearCommands();
  host.log.clear();
  window.stage().UpdateStage(267);
  std::vector<std::string> expected = stop;
  const auto piece = play(R"(.\sound\nigiwau.mid)");
  expected.insert(expected.end(), piece.begin(), piece.end());
  EXPECT_EQ(Music(), expected);
  const auto timerOff =
      std::find(host.log.begin(), host.log.end(), "timer " + std::to_string(window.timBgmcheck) + " off");
  const auto open =
      std::find(host.log.begin(), host.log.end(), R"(mci open ".\sound\nigiwau.mid" type sequencer alias midifile)");
  const auto timerOn =
      std::find(host.log.begin(), host.log.end(), "timer " + std::to_string(window.timBgmcheck) + " on");
  const auto picture = std::find(host.log.begin(), host.log.end(), R"(picture .\back\back11.jpg)");
  EXPECT_TRUE(timerOff < open && open < timerOn && timerOn < picture);
  EXPECT_TRUE(host.TimerEnabled(window.timBgmcheck));

  host.fakeMedia().ClearCommands();
  window.stage().UpdateStage(296);
  EXPECT_EQ(Music(), stop);
  EXPECT_FALSE(host.TimerEnabled(window.timBgmcheck));
  EXPECT_EQ(host.picturesLoaded.back(), R"(.\back\back00.jpg)");
}

TEST_F(StageUpdate, AMissingBackgroundIsFatalAfterTheEntrysEarlierOperations) {
  host.missingPictures.insert(R"(.\back\back07.jpg)");
  try {
    window.stage().UpdateStage(81);
    FAIL() << "no error";
  } catch (const platform::FatalError& e) {
    EXPECT_NE(std::string(e.what()).find(R"(.\back\back07.jpg)"), std::string::npos);
  }
  EXPECT_EQ(Music().back(), "play midifile from 0");
  EXPECT_EQ(Speaker(), u"");
}

// Reads the table row by row (not through the lookup) to say what the stage
// should show after each index.
struct Expected {
  std::u16string speaker;
  std::string background = R"(.\back\back01.jpg)";
  std::string pose;
  std::string piece = "./Sound/nigiwau.mid";  // the host path the music was opened from
};

TEST_F(StageUpdate, ReplayingEveryIndexInOrderGivesTheScriptedStage) {
  Stage stage = RecordingStage();
  Expected want;
  for (int i = 0; i <= 313; ++i) {
    holdersRead.clear();
    host.fakeMedia().ClearCommands();
    stage.UpdateStage(static_cast<std::int16_t>(i));
    bool musicChanged = false;
    for (const StageRow& row : StageRows()) {
      if (std::find(row.indices.begin(), row.indices.end(), i) == row.indices.end()) continue;
      for (const BgmAction& a : row.entry.bgmActions) {
        want.piece = a.kind == BgmActionKind::StopBgm ? "" : platform::ResolveHostPath(a.file).generic_string();
        musicChanged = true;
      }
      if (row.entry.speaker) want.speaker = *row.entry.speaker;
      if (row.entry.background) want.background = *row.entry.background;
      if (row.entry.sprite) want.pose = PoseHolderName(row.entry.sprite->code, row.entry.sprite->pose);
    }
    SCOPED_TRACE("index " + std::to_string(i));
    EXPECT_EQ(Speaker(), want.speaker);
    EXPECT_EQ(host.picturesLoaded.back(), want.background);
    if (!holdersRead.empty()) {
      EXPECT_EQ(holdersRead.back(), want.pose);
    }
    EXPECT_EQ(Music().empty(), !musicChanged);
    EXPECT_EQ(host.fakeMedia().playing() ? host.fakeMedia().openFile() : "", want.piece);
  }
  EXPECT_EQ(host.picturesLoaded.back(), R"(.\back\back00.jpg)");
  EXPECT_FALSE(host.fakeMedia().open());
}

}  // namespace
}  // namespace velmora::stage
