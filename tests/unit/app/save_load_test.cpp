#include <gtest/gtest.h>

#include "app/frm_main.h"
#include "music/module1.h"
#include "platform/fake_host.h"

namespace velmora::app {
namespace {

using platform::FakeHost;

std::vector<std::u16string> Lines() {
  std::vector<std::u16string> lines(313, u"行");
  return lines;
}

// What a reader sees at an index: the surface, the captions and the music.
struct Seen {
  std::vector<platform::Pixel> pixels;
  std::u16string speaker;
  std::string piece;
  bool playing;
  bool watcher;
  std::int16_t bgmNoLoop;
  bool operator==(const Seen&) const = default;
};

class SaveLoad : public ::testing::Test {
 protected:
  SaveLoad() { host.Run(window); }

  // Reads on: waits for each line to complete, then advances, so every index
  // gets exactly one stage update.
  void ReadTo(std::int16_t index) {
    while (window.engine().msgPos < index) {
      host.AdvanceMs(100);
      host.PressKey();
    }
  }
  Seen Look() {
    return {host.surface().pixels(),    host.Caption(window.lbeName),          host.fakeMedia().openFile(),
            host.fakeMedia().playing(), host.TimerEnabled(window.timBgmcheck), music::bgmNoLoop};
  }

  const std::vector<std::u16string> lines = Lines();
  FakeHost host;
  FrmMain window{host, lines};
};

TEST_F(SaveLoad, LoadWithNothingSavedChangesNothing) {
  ReadTo(3);
  const Seen before = Look();
  host.log.clear();
  host.ClickLabel(window.lbeLoad);
  EXPECT_EQ(Look(), before);
  EXPECT_TRUE(host.log.empty());
}

TEST_F(SaveLoad, SaveShowsABriefAcknowledgementAndChangesNothingElse) {
  ReadTo(5);
  const Seen before = Look();
  host.ClickLabel(window.lbeSave);
  EXPECT_EQ(host.Caption(window.lbeSave), u"SAVED");
  EXPECT_EQ(Look(), before);
  EXPECT_EQ(window.engine().msgPos, 5);
  host.AdvanceMs(1300);
  EXPECT_EQ(host.Caption(window.lbeSave), u"SAVE");
}

TEST_F(SaveLoad, LoadRebuildsTheStageAsReadingFromTheStartWould) {
  // Saved places around background changes, sprites, music changes and the end.
  for (std::int16_t saved : {41, 66, 131, 170, 240, 270, 300, 313}) {
    SCOPED_TRACE("saved at " + std::to_string(saved));
    FakeHost reference;
    FrmMain readerWindow(reference, lines);
    reference.Run(readerWindow);
    while (readerWindow.engine().msgPos < saved) {
      reference.AdvanceMs(100);
      reference.PressKey();
    }
    const Seen want{reference.surface().pixels(),
                    reference.Caption(readerWindow.lbeName),
                    reference.fakeMedia().openFile(),
                    reference.fakeMedia().playing(),
                    reference.TimerEnabled(readerWindow.timBgmcheck),
                    music::bgmNoLoop};

    ReadTo(saved);
    host.ClickLabel(window.lbeSave);
    ReadTo(static_cast<std::int16_t>(saved + 30));
    const int refreshes = host.refreshCount();
    host.ClickLabel(window.lbeLoad);
    EXPECT_EQ(Look(), want);
    EXPECT_EQ(host.refreshCount(), refreshes);  // drawn once, after the handler
    EXPECT_EQ(window.engine().msgPos, saved);
    EXPECT_EQ(window.engine().msgDone, 0);
    EXPECT_EQ(host.Caption(window.lbeMsgbox), u"");
    host.AdvanceMs(50);
    host.AdvanceMs(50);
    if (saved < 313) {
      EXPECT_EQ(host.Caption(window.lbeMsgbox), u"行");
    }
  }
}

TEST_F(SaveLoad, LoadBeforeTheFirstMusicChangeLoopsTheOpeningPieceAgain) {
  ReadTo(20);
  host.ClickLabel(window.lbeSave);
  ReadTo(90);
  EXPECT_EQ(music::bgmNoLoop, 1);
  host.ClickLabel(window.lbeLoad);
  EXPECT_EQ(music::bgmNoLoop, 0);
  EXPECT_EQ(host.fakeMedia().openFile(), "./Sound/nigiwau.mid");  // as the interpreter resolves it
  EXPECT_TRUE(host.TimerEnabled(window.timBgmcheck));
}

// The lines differ here, so what the label shows names its index.
TEST(SaveLoadInSkip, SaveKeepsTheLineOnScreenWhileSkipRunsAndOnceItHasEnded) {
  std::vector<std::u16string> numbered;
  for (int i = 0; i < 313; ++i) numbered.push_back(u"行" + std::u16string(static_cast<std::size_t>(i % 7 + 1), u'あ'));
  FakeHost host;
  FrmMain window{host, numbered};
  host.Run(window);
  while (window.engine().msgPos < 13) {
    host.AdvanceMs(500);
    host.PressKey();
  }
  host.AdvanceMs(500);
  host.ClickLabel(window.lbeSkip);
  host.AdvanceMs(80 * 4);
  ASSERT_EQ(window.engine().msgPos, 17);
  ASSERT_EQ(host.Caption(window.lbeMsgbox), numbered[16]);
  host.ClickLabel(window.lbeSave);
  EXPECT_EQ(window.savedPos(), 16);
  EXPECT_EQ(window.engine().skipOn, 1);  // saving leaves skip running
  host.AdvanceMs(80 * 3);
  host.ClickLabel(window.lbeMsgbox);  // ends skip at 20, which then shows
  ASSERT_EQ(window.engine().msgPos, 20);
  ASSERT_EQ(host.Caption(window.lbeMsgbox), numbered[20]);
  host.ClickLabel(window.lbeLoad);
  EXPECT_EQ(window.engine().msgPos, 16);
  host.AdvanceMs(500);
  host.ClickLabel(window.lbeSkip);
  host.AdvanceMs(80 * 5);
  host.ClickLabel(window.lbeSkip);
  ASSERT_EQ(host.Caption(window.lbeMsgbox), numbered[21]);
  host.ClickLabel(window.lbeSave);
  EXPECT_EQ(window.savedPos(), 21);
}

TEST_F(SaveLoad, LoadInSkipModeEndsIt) {
  ReadTo(10);
  host.ClickLabel(window.lbeSave);
  host.ClickLabel(window.lbeSkip);
  host.AdvanceMs(800);
  host.ClickLabel(window.lbeLoad);
  EXPECT_EQ(window.engine().skipOn, 0);
  EXPECT_EQ(host.Caption(window.lbeSkip), u"SKIP");
  EXPECT_FALSE(host.TimerEnabled(window.timMsgSkip));
  EXPECT_EQ(window.engine().msgPos, 10);
}

}  // namespace
}  // namespace velmora::app
