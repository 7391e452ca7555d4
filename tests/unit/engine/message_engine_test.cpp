#include "engine/message_engine.h"

#include <gtest/gtest.h>

#include "platform/fake_host.h"

namespace velmora::engine {
namespace {

using platform::FakeHost;

// A scenario of 313 short lines, "L<index>", with a few shapes worth testing:
// an empty line would break the store's no-blank rule, so emptiness is only
// tested past the end.
std::vector<std::u16string> FixtureLines() {
  std::vector<std::u16string> lines;
  for (int i = 0; i < msgEnd; ++i) {
    std::u16string line = u"L";
    for (char c : std::to_string(i)) line.push_back(static_cast<char16_t>(c));
    lines.push_back(line);
  }
  lines[0] = u"「あいう」";  // 5 characters
  lines[1] = u"ab";
  lines[312] = u"おしまい。";
  return lines;
}

class Engine : public ::testing::Test {
 protected:
  Engine()
      : lbeMsgbox(host.AddLabel({"lbeMsgbox", u"", {48, 360, 425, 105}, {}})),
        lbeSkip(host.AddLabel({"lbeSkip", u"SKIP", {504, 408, 89, 25}, {}})),
        timMsg(host.AddTimer(50, true)),
        timMsgSkip(host.AddTimer(80, false)),
        engine({host, lbeMsgbox, lbeSkip, timMsg, timMsgSkip, [this](std::int16_t pos) { updates.push_back(pos); }}) {
    engine.FillLines(lines);
    // The engine's handlers are driven through the host's clock.
    handler.engine = &engine;
    handler.timMsg = timMsg;
    host.Run(handler);
  }

  struct Handler : platform::WindowHandler {
    void OnLoad() override {}
    void OnUnload() override {}
    void OnKeyDown() override { engine->AdvanceMessage(); }
    void OnMouseDown() override { engine->AdvanceMessage(); }
    void OnLabelClick(platform::LabelId) override { engine->SkipClick(); }
    void OnTimer(platform::TimerId t) override {
      if (t == timMsg)
        engine->TypewriterTick();
      else
        engine->SkipTick();
    }
    MessageEngine* engine = nullptr;
    platform::TimerId timMsg = 0;
  };

  std::u16string Label() const { return host.Caption(lbeMsgbox); }
  void Ticks(int n) { host.AdvanceMs(50 * n); }
  void InvariantsHold() const {
    EXPECT_EQ(host.TimerEnabled(timMsg), engine.msgDone == 0);
    EXPECT_EQ(host.TimerEnabled(timMsgSkip), engine.skipOn == 1);
    EXPECT_EQ(host.Caption(lbeSkip), engine.skipOn == 1 ? u"STOP" : u"SKIP");
  }

  std::vector<std::u16string> lines = FixtureLines();
  FakeHost host;
  platform::LabelId lbeMsgbox, lbeSkip;
  platform::TimerId timMsg, timMsgSkip;
  std::vector<std::int16_t> updates;
  MessageEngine engine;
  Handler handler;
};

TEST_F(Engine, TypewriterBlanksFirstThenShowsOneMoreCharacterPerTickAndStopsOnTheWholeLine) {
  const std::u16string& line = lines[0];
  for (int k = 1; k <= 6; ++k) {
    Ticks(1);
    EXPECT_EQ(Label(), line.substr(0, static_cast<std::size_t>(k - 1))) << "tick " << k;
    EXPECT_EQ(engine.msgShown, Label());
  }
  EXPECT_EQ(engine.msgDone, 1);
  EXPECT_EQ(engine.msgCount, 6);
  Ticks(10);
  EXPECT_EQ(engine.msgCount, 6);
  EXPECT_TRUE(updates.empty());
  InvariantsHold();
}

TEST_F(Engine, AdvanceCompletesTheTypedLineThenMovesOnAndTheStageFollowsEachTime) {
  Ticks(2);
  host.PressKey();
  EXPECT_EQ(Label(), lines[0]);
  EXPECT_EQ(engine.msgDone, 1);
  EXPECT_EQ(engine.msgCount, 0);
  EXPECT_EQ(engine.msgPos, 0);
  EXPECT_EQ(engine.msgShown, u"「");  // not touched by the advance
  EXPECT_EQ(updates, (std::vector<std::int16_t>{0}));
  InvariantsHold();

  host.PressMouse(10, 10);
  EXPECT_EQ(engine.msgPos, 1);
  EXPECT_EQ(engine.msgDone, 0);
  EXPECT_EQ(Label(), lines[0]);  // until the next tick
  EXPECT_EQ(updates, (std::vector<std::int16_t>{0, 1}));
  Ticks(1);
  EXPECT_EQ(Label(), u"");
  Ticks(1);
  EXPECT_EQ(Label(), u"a");
  InvariantsHold();
}

TEST_F(Engine, TheEndStopsTheTypewriterAndTheStoreEndsAtEntry500) {
  engine.msgPos = 312;
  engine.msgDone = 1;
  host.SetTimerEnabled(timMsg, false);
  host.SetCaption(lbeMsgbox, lines[312]);
  host.PressKey();
  EXPECT_EQ(engine.msgPos, msgEnd);
  Ticks(20);
  EXPECT_EQ(Label(), lines[312]);
  EXPECT_EQ(engine.msgDone, 0);
  EXPECT_TRUE(host.TimerEnabled(timMsg));

  host.PressKey();  // completes entry 313, which is empty
  EXPECT_EQ(Label(), u"");
  EXPECT_EQ(engine.msgDone, 1);
  host.PressKey();
  EXPECT_EQ(engine.msgPos, 314);
  Ticks(1);
  EXPECT_EQ(engine.msgDone, 1);  // an empty entry completes on its first tick
  EXPECT_EQ(engine.msgCount, 1);

  for (int i = 0; i < 400; ++i) host.PressKey();
  EXPECT_EQ(engine.msgPos, kLastEntry);
  const auto updatesAtEnd = updates.size();
  host.PressKey();
  host.PressKey();
  EXPECT_EQ(engine.msgPos, kLastEntry);
  EXPECT_EQ(updates.size(), updatesAtEnd);  // nothing happens at all past the store
  InvariantsHold();
}

TEST_F(Engine, SkipFromTheStartReachesTheEndAfter313TicksAndThenDoesNothing) {
  host.ClickLabel(lbeSkip);
  EXPECT_EQ(host.Caption(lbeSkip), u"STOP");
  EXPECT_TRUE(updates.empty());  // the click runs no stage update
  host.AdvanceMs(80 * 313);
  EXPECT_EQ(engine.msgPos, msgEnd);
  EXPECT_EQ(Label(), lines[312]);
  ASSERT_EQ(updates.size(), 313u);
  for (std::size_t i = 0; i < updates.size(); ++i) EXPECT_EQ(updates[i], static_cast<std::int16_t>(i + 1));
  host.AdvanceMs(80 * 10);
  EXPECT_EQ(updates.size(), 313u);
  EXPECT_EQ(host.Caption(lbeSkip), u"STOP");
  InvariantsHold();
}

TEST_F(Engine, SkipOnWhileTypingInterleavesWholeLinesWithTheTypewritersUnresetCount) {
  Ticks(3);  // "「あ" shown, msgCount 3
  host.ClickLabel(lbeSkip);
  host.AdvanceMs(80);  // skip tick at t=230: line 0 whole, index 1
  EXPECT_EQ(Label(), lines[0]);
  EXPECT_EQ(engine.msgPos, 1);
  host.AdvanceMs(20);  // typewriter tick at 250: first 3 characters of "ab" is the whole line
  EXPECT_EQ(Label(), u"ab");
  EXPECT_EQ(engine.msgDone, 1);
  EXPECT_FALSE(host.TimerEnabled(timMsg));
  host.AdvanceMs(80);
  EXPECT_EQ(Label(), u"ab");  // the skip tick shows line 1 and moves to 2
  EXPECT_EQ(engine.msgPos, 2);
  InvariantsHold();
}

// While skip runs the label is a line behind the stage; once it ends with the
// typewriter stopped, the line whose stage is up shows, so none is lost.
TEST_F(Engine, SkipEndedWithTheTypewriterStoppedShowsLineQWholeAndTheNextAdvanceShowsQPlusOne) {
  enum class End { Stop, Key, Click };
  for (const End end : {End::Stop, End::Key, End::Click}) {
    for (const std::int16_t q : {1, 5, 137, 312}) {
      SCOPED_TRACE("q " + std::to_string(q) + ", ended by " + std::to_string(static_cast<int>(end)));
      engine.RestartAt(0);
      Ticks(6);  // line 0 complete
      ASSERT_EQ(engine.msgDone, 1);
      host.ClickLabel(lbeSkip);
      for (std::int16_t pos = 1; pos <= q; ++pos) {
        host.AdvanceMs(80);
        ASSERT_EQ(engine.msgPos, pos);
        ASSERT_EQ(Label(), lines[static_cast<std::size_t>(pos - 1)]);  // nothing changes while skip runs
        ASSERT_EQ(engine.ShownLine(), pos - 1);
      }
      updates.clear();
      if (end == End::Stop) host.ClickLabel(lbeSkip);
      if (end == End::Key) host.PressKey();
      if (end == End::Click) host.PressMouse(10, 10);
      EXPECT_EQ(engine.skipOn, 0);
      EXPECT_EQ(engine.msgPos, q);
      EXPECT_EQ(engine.msgDone, 1);
      EXPECT_EQ(Label(), lines[static_cast<std::size_t>(q)]);
      EXPECT_EQ(engine.ShownLine(), q);
      EXPECT_EQ(updates, end == End::Stop ? std::vector<std::int16_t>{} : std::vector<std::int16_t>{q});
      InvariantsHold();
      host.PressKey();
      EXPECT_EQ(engine.msgPos, q + 1);
      Ticks(10);
      EXPECT_EQ(Label(), lines[static_cast<std::size_t>(std::min<int>(q + 1, 312))]);
    }
  }
}

TEST_F(Engine, SkipEndedWhileTheTypewriterRunsLetsItTypeLineQOnFromItsCount) {
  engine.msgLines[1] = u"abcdefghij";
  Ticks(2);  // "「" shown, msgCount 2
  host.ClickLabel(lbeSkip);
  host.AdvanceMs(80);  // typewriter at 150, then the skip tick at 180: line 0 whole, index 1
  ASSERT_EQ(engine.msgPos, 1);
  ASSERT_EQ(engine.msgDone, 0);
  host.ClickLabel(lbeSkip);
  EXPECT_EQ(Label(), lines[0]);  // left to the typewriter's next tick
  EXPECT_EQ(engine.ShownLine(), 0);
  host.AdvanceMs(20);
  EXPECT_EQ(Label(), u"abc");  // from its count, not from the first character
  EXPECT_EQ(engine.ShownLine(), 1);
  Ticks(8);
  EXPECT_EQ(Label(), u"abcdefghij");
  EXPECT_EQ(engine.msgDone, 1);
  host.PressKey();
  EXPECT_EQ(engine.msgPos, 2);
  InvariantsHold();
}

TEST_F(Engine, SecondSkipClickEndsSkipWithoutAStageUpdateAndBeforeItsFirstTickChangesNothing) {
  host.ClickLabel(lbeSkip);
  host.AdvanceMs(40);
  host.ClickLabel(lbeSkip);
  EXPECT_EQ(host.Caption(lbeSkip), u"SKIP");
  EXPECT_EQ(engine.msgPos, 0);
  EXPECT_TRUE(updates.empty());
  InvariantsHold();
}

TEST_F(Engine, SkipAbove313RunsOnThroughEmptyEntriesAndStopsAt500) {
  engine.msgPos = 400;
  engine.msgDone = 1;
  host.SetTimerEnabled(timMsg, false);
  host.ClickLabel(lbeSkip);
  host.AdvanceMs(80 * 150);
  EXPECT_EQ(engine.msgPos, kLastEntry);
  EXPECT_EQ(Label(), u"");
  EXPECT_EQ(updates.size(), 100u);
  EXPECT_EQ(updates.back(), kLastEntry);
  InvariantsHold();
}

TEST(TextEquals, IgnoresLetterCaseOnly) {
  EXPECT_TRUE(TextEquals(u"Abc", u"aBC"));
  EXPECT_TRUE(TextEquals(u"ＡＢ", u"ａｂ"));
  EXPECT_FALSE(TextEquals(u"ab", u"abc"));
  EXPECT_FALSE(TextEquals(u"あ", u"ア"));
}

}  // namespace
}  // namespace velmora::engine
