// What the window shows beside the reading itself: the click-wait marker, the
// command labels answering the pointer, and the history on the wheel. None of
// it may change the reading: the same input with and without it leaves the
// same state, the same platform calls and the same surface.
#include <gtest/gtest.h>

#include "app/frm_main.h"
#include "content/scenario/scenario.h"
#include "platform/fake_host.h"

namespace velmora::app {
namespace {

using platform::FakeHost;
using platform::LabelLook;

class ReaderAids : public ::testing::Test {
 protected:
  ReaderAids() { host.Run(window); }

  void ReadTo(std::int16_t index) {
    while (window.engine().msgPos < index) {
      host.AdvanceMs(50 * 80);
      host.PressKey();
    }
    host.AdvanceMs(50 * 80);  // typed whole
  }
  bool Marker() const { return host.waitMarker(window.lbeMsgbox); }
  std::vector<FakeHost::ShownEntry> Lines(std::int16_t from, std::int16_t to) const {
    std::vector<FakeHost::ShownEntry> shown;
    for (std::int16_t i = from; i <= to; ++i) {
      shown.push_back({std::u16string(speakers[static_cast<std::size_t>(i)]), lines[static_cast<std::size_t>(i)]});
    }
    return shown;
  }

  // The speaker a reader sees at each index, read off the name label.
  static std::vector<std::u16string> SpeakersRead(const std::vector<std::u16string>& scenario) {
    FakeHost reader;
    FrmMain w(reader, scenario);
    reader.Run(w);
    std::vector<std::u16string> seen;
    for (std::int16_t i = 0; i < 313; ++i) {
      while (w.engine().msgPos < i) reader.PressKey();
      seen.push_back(reader.Caption(w.lbeName));
    }
    return seen;
  }

  const std::vector<std::u16string> lines = content::ScenarioLines();
  const std::vector<std::u16string> speakers = SpeakersRead(lines);
  FakeHost host;
  FrmMain window{host, lines};
};

TEST_F(ReaderAids, TheWaitMarkerShowsOnlyWhileACompleteLineWaitsForTheReader) {
  EXPECT_FALSE(Marker());  // line 0 types
  host.AdvanceMs(50 * 80);
  EXPECT_TRUE(Marker());
  host.PressKey();  // the next line starts
  EXPECT_FALSE(Marker());
  host.AdvanceMs(100);
  host.PressKey();  // shown whole at once
  EXPECT_TRUE(Marker());
  host.ClickLabel(window.lbeSkip);
  EXPECT_FALSE(Marker());
  host.AdvanceMs(80 * 6);
  EXPECT_FALSE(Marker());
  host.ClickLabel(window.lbeSkip);  // the line skip ended at, whole
  EXPECT_TRUE(Marker());
  host.ClickLabel(window.lbeSave);
  EXPECT_TRUE(Marker());
  host.ClickLabel(window.lbeLoad);  // typed again
  EXPECT_FALSE(Marker());
  host.AdvanceMs(50 * 80);
  EXPECT_TRUE(Marker());
  // The last line waits like any other; past it nothing waits.
  host.ClickLabel(window.lbeSkip);
  host.AdvanceMs(80 * 320);
  host.ClickLabel(window.lbeSkip);
  EXPECT_EQ(window.engine().msgPos, 313);
  EXPECT_FALSE(Marker());
}

TEST_F(ReaderAids, CommandLabelsLightUnderThePointerAndShowPressedWhileHeldOnly) {
  const platform::Rect save = host.label(window.lbeSave).rect;
  const platform::Rect skip = host.label(window.lbeSkip).rect;
  const platform::Rect msg = host.label(window.lbeMsgbox).rect;
  host.AdvanceMs(50 * 80);
  host.log.clear();
  const auto state = [&] {
    return std::tuple(window.engine().msgPos, window.engine().msgDone, window.engine().skipOn);
  };
  const auto before = state();
  struct Case {
    int x, y;
    bool held;
    LabelLook save, skip;
  };
  const Case cases[] = {
      {save.x + 3, save.y + 3, false, LabelLook::Hovered, LabelLook::Plain},
      {save.x + 3, save.y + 3, true, LabelLook::Pressed, LabelLook::Plain},
      {skip.x + 3, skip.y + 3, true, LabelLook::Plain, LabelLook::Pressed},  // held while moving across
      {skip.x + 3, skip.y + 3, false, LabelLook::Plain, LabelLook::Hovered},
      {msg.x + 3, msg.y + 3, false, LabelLook::Plain, LabelLook::Plain},             // the text is no button
      {save.x + save.width, save.y + 3, false, LabelLook::Plain, LabelLook::Plain},  // just right of SAVE
      {save.x + save.width - 1, save.y + save.height - 1, false, LabelLook::Hovered, LabelLook::Plain},
      {-1, -1, false, LabelLook::Plain, LabelLook::Plain},  // the pointer left the picture
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + (c.held ? " held" : ""));
    host.MovePointer(c.x, c.y, c.held);
    EXPECT_EQ(host.look(window.lbeSave), c.save);
    EXPECT_EQ(host.look(window.lbeSkip), c.skip);
    EXPECT_EQ(host.look(window.lbeMsgbox), LabelLook::Plain);
    EXPECT_EQ(host.look(window.lbeName), LabelLook::Plain);
  }
  EXPECT_EQ(state(), before);
  EXPECT_TRUE(host.log.empty());  // no caption, timer or media call
  EXPECT_EQ(host.Caption(window.lbeSave), u"SAVE");
}

TEST_F(ReaderAids, TheWheelOpensTheHistoryAndMovesALineANotchAndPastTheNewestCloses) {
  ReadTo(40);
  EXPECT_FALSE(host.backlog());
  host.TurnWheel(-1);  // towards the reader: nothing to close
  EXPECT_FALSE(host.backlog());
  host.TurnWheel(1);
  ASSERT_TRUE(host.backlog());
  EXPECT_EQ(*host.backlog(), Lines(0, 40));
  EXPECT_EQ(host.backlogLayout(), window.lbeMsgbox);
  host.TurnWheel(1);
  EXPECT_EQ(*host.backlog(), Lines(0, 39));
  host.TurnWheel(3);  // a fast turn
  EXPECT_EQ(*host.backlog(), Lines(0, 36));
  host.TurnWheel(-2);
  EXPECT_EQ(*host.backlog(), Lines(0, 38));
  host.TurnWheel(-2);
  EXPECT_EQ(*host.backlog(), Lines(0, 40));
  host.TurnWheel(-1);
  EXPECT_FALSE(host.backlog());
  // Back to the first line and no further.
  host.TurnWheel(60);
  EXPECT_EQ(*host.backlog(), Lines(0, 0));
  host.TurnWheel(1);
  EXPECT_EQ(*host.backlog(), Lines(0, 0));
}

TEST_F(ReaderAids, AnyKeyOrButtonClosesTheHistoryWithoutAdvancingOrRunningTheLabel) {
  ReadTo(12);
  const auto pos = window.engine().msgPos;
  const platform::Rect msg = host.label(window.lbeMsgbox).rect;
  const platform::Rect save = host.label(window.lbeSave).rect;
  const std::function<void()> closers[] = {
      [&] { host.PressKey(); },
      [&] { host.PressMouse(5, 5); },
      [&] { host.PressMouse(msg.x + 5, msg.y + 5); },
      [&] { host.PressMouse(save.x + 5, save.y + 5); },
      [&] { host.ClickLabel(window.lbeSkip); },
      [&] { host.ClickLabel(window.lbeExit); },
  };
  for (const auto& close : closers) {
    host.TurnWheel(2);
    ASSERT_TRUE(host.backlog());
    host.log.clear();
    close();
    EXPECT_FALSE(host.backlog());
    EXPECT_EQ(window.engine().msgPos, pos);
    EXPECT_EQ(window.engine().skipOn, 0);
    EXPECT_FALSE(window.savedPos());
    EXPECT_FALSE(host.ended());
    EXPECT_TRUE(host.log.empty());
  }
}

// Two windows get the same input at the same moments; one of them has the
// history open, scrolled, over it all along. What reads on underneath ends
// the same: state, calls in order, surface.
TEST_F(ReaderAids, TheReadingGoesOnUnderTheHistoryExactlyAsWithoutIt) {
  FakeHost plainHost;
  FrmMain plain{plainHost, lines};
  plainHost.Run(plain);
  host.log.clear();
  plainHost.log.clear();
  const auto both = [&](const std::function<void(FakeHost&, FrmMain&)>& input) {
    input(host, window);
    input(plainHost, plain);
  };
  both([](FakeHost& h, FrmMain&) { h.AdvanceMs(50 * 30); });
  both([](FakeHost& h, FrmMain&) { h.PressKey(); });
  host.TurnWheel(1);  // while line 1 types
  both([](FakeHost& h, FrmMain&) { h.AdvanceMs(170); });
  host.TurnWheel(-1);
  host.TurnWheel(-1);  // closed
  both([](FakeHost& h, FrmMain& w) { h.ClickLabel(w.lbeSkip); });
  host.TurnWheel(2);  // while skip runs
  for (int i = 0; i < 20; ++i) {
    both([](FakeHost& h, FrmMain&) { h.AdvanceMs(37); });
    host.TurnWheel(i % 3 == 0 ? -1 : 1);
  }
  ASSERT_TRUE(host.backlog());
  both([](FakeHost& h, FrmMain&) { h.AdvanceMs(2000); });
  EXPECT_EQ(host.log, plainHost.log);
  EXPECT_EQ(host.surface().pixels(), plainHost.surface().pixels());
  const auto fields = [](const engine::MessageEngine& e) {
    return std::tuple(e.msgPos, e.msgDone, e.msgCount, e.msgShown, e.skipOn, e.ShownLine());
  };
  EXPECT_EQ(fields(window.engine()), fields(plain.engine()));
  EXPECT_EQ(host.Caption(window.lbeMsgbox), plainHost.Caption(plain.lbeMsgbox));
  EXPECT_EQ(host.Caption(window.lbeName), plainHost.Caption(plain.lbeName));
  EXPECT_EQ(host.waitMarker(window.lbeMsgbox), plainHost.waitMarker(plain.lbeMsgbox));
}

}  // namespace
}  // namespace velmora::app
