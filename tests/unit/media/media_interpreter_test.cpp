#include "platform/media/media_interpreter.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace velmora::platform {
namespace {

class FakeSequencer : public Sequencer {
 public:
  explicit FakeSequencer(std::vector<std::string>& log) : log(log) {}

  OpenResult Open(const std::filesystem::path& file) override {
    log.push_back("open " + file.string());
    const auto error = openErrors.find(file.filename().string());
    if (error != openErrors.end()) return {error->second, 0};
    return {SequencerError::None, nextPiece++};
  }
  bool PlayFromStart(Piece piece) override {
    log.push_back("play " + std::to_string(piece));
    if (playFails) return false;
    playing.insert(piece);
    return true;
  }
  void Stop(Piece piece) override {
    log.push_back("stop " + std::to_string(piece));
    playing.erase(piece);
  }
  void Close(Piece piece) override {
    log.push_back("close " + std::to_string(piece));
    playing.erase(piece);
  }
  bool IsFinished(Piece piece) override { return !playing.contains(piece); }

  std::vector<std::string>& log;  // outlives the sequencer, which the media owns
  std::map<std::string, SequencerError> openErrors;
  std::set<Piece> playing;
  bool playFails = false;
  Piece nextPiece = 1;
};

class MediaInterpreterTest : public ::testing::Test {
 protected:
  MediaInterpreterTest() {
    auto fake = std::make_unique<FakeSequencer>(calls);
    sequencer = fake.get();
    media = std::make_unique<MediaInterpreter>(std::move(fake), base);
  }

  std::uint32_t Send(std::string_view command) { return media->SendString(command, nullptr, 0, 0); }
  std::string Mode() {
    char reply[16];
    std::fill(std::begin(reply), std::end(reply), ' ');
    const std::uint32_t result = media->SendString("status midifile mode", reply, 15, 0);
    return result == kMciSuccess ? std::string(reply) : "error " + std::to_string(result);
  }

  const std::filesystem::path base = "/nonexistent-velmora-base";
  std::vector<std::string> calls;
  FakeSequencer* sequencer;
  std::unique_ptr<MediaInterpreter> media;
};

TEST_F(MediaInterpreterTest, QuotedNameWithBlanksReachesTheSequencerWhole) {
  EXPECT_EQ(Send(R"(open ".\Sound\my  piece.mid" type sequencer alias midifile)"), kMciSuccess);
  ASSERT_EQ(sequencer->log.size(), 1u);
  EXPECT_EQ(sequencer->log[0], "open " + (base / "Sound" / "my  piece.mid").string());
}

TEST_F(MediaInterpreterTest, KeywordsAndAliasesIgnoreLetterCase) {
  EXPECT_EQ(Send(R"(OPEN "a.mid" TYPE Sequencer ALIAS MidiFile)"), kMciSuccess);
  EXPECT_EQ(Send("PLAY midifile FROM 0"), kMciSuccess);
  EXPECT_EQ(Mode(), "playing");
  EXPECT_EQ(Send("Stop MIDIFILE"), kMciSuccess);
  EXPECT_EQ(Send("close midiFile"), kMciSuccess);
  EXPECT_EQ((sequencer->log),
            (std::vector<std::string>{"open " + (base / "a.mid").string(), "play 1", "stop 1", "close 1"}));
}

TEST_F(MediaInterpreterTest, ModeFollowsTheDevice) {
  ASSERT_EQ(Send(R"(open "a.mid" type sequencer alias midifile)"), kMciSuccess);
  EXPECT_EQ(Mode(), "stopped");  // open, never played
  EXPECT_EQ(Send("play midifile from 0"), kMciSuccess);
  EXPECT_EQ(Mode(), "playing");
  sequencer->playing.clear();  // the piece reaches its end
  EXPECT_EQ(Mode(), "stopped");
  EXPECT_EQ(Send("play midifile from 0"), kMciSuccess);
  EXPECT_EQ(Send("stop midifile "), kMciSuccess);
  EXPECT_EQ(Mode(), "stopped");
  sequencer->playFails = true;
  EXPECT_NE(Send("play midifile from 0"), kMciSuccess);
  EXPECT_EQ(Mode(), "stopped");
  EXPECT_EQ(Send("close midifile"), kMciSuccess);
  EXPECT_EQ(Mode(), "error 263");
}

TEST_F(MediaInterpreterTest, AnAliasThatNamesNoOpenDeviceIs263) {
  for (const char* command : {"play midifile from 0", "stop midifile ", "close midifile", "status midifile mode"}) {
    EXPECT_EQ(Send(command), kMciInvalidDeviceName) << command;
  }
  ASSERT_EQ(Send(R"(open "a.mid" type sequencer alias other)"), kMciSuccess);
  for (const char* command : {"play midifile from 0", "stop midifile ", "close midifile", "status midifile mode"}) {
    EXPECT_EQ(Send(command), kMciInvalidDeviceName) << command;
  }
  EXPECT_EQ(sequencer->log.size(), 1u);  // only the open reached the sequencer
}

TEST_F(MediaInterpreterTest, FailuresAreNonZeroAndChangeNothing) {
  sequencer->openErrors = {{"missing.mid", SequencerError::FileNotFound},
                           {"bad.mid", SequencerError::InvalidFile},
                           {"mute.mid", SequencerError::NoOutput}};
  struct Case {
    const char* command;
    std::uint32_t result;
  };
  const Case cases[] = {
      {"", kMciMissingCommandString},
      {"   ", kMciMissingCommandString},
      {"rewind midifile", kMciUnrecognizedCommand},
      {"open", kMciMissingDeviceName},
      {R"(open "a.mid type sequencer alias midifile)", kMciNoClosingQuote},
      {R"(open "missing.mid" type sequencer alias midifile)", kMciFileNotFound},
      {R"(open "bad.mid" type sequencer alias midifile)", kMciInvalidFile},
      {R"(open "mute.mid" type sequencer alias midifile)", kMciSequencerNoMidiPresent},
      {R"(open "a.mid" type waveaudio alias midifile)", kMciCannotLoadDriver},
      {R"(open "a.wav" alias midifile)", kMciExtensionNotFound},
      {R"(open "a.mid" type sequencer alias)", kMciMissingStringArgument},
      {R"(open "a.mid" type sequencer alias midifile shuffle)", kMciUnrecognizedKeyword},
  };
  for (const Case& c : cases) EXPECT_EQ(Send(c.command), c.result) << c.command;
  EXPECT_EQ(Mode(), "error 263");  // no failed open took the alias

  ASSERT_EQ(Send(R"(open "a.mid" type sequencer alias midifile)"), kMciSuccess);
  const Case onOpenDevice[] = {
      {R"(open "b.mid" type sequencer alias midifile)", kMciDuplicateAlias},
      {"play midifile", kMciUnsupportedFunction},
      {"play midifile from 500", kMciUnsupportedFunction},
      {"play midifile from zero", kMciBadInteger},
      {"play midifile from", kMciMissingParameter},
      {"play midifile from 0 wait", kMciUnrecognizedKeyword},
      {"status midifile", kMciMissingParameter},
      {"status midifile length", kMciUnrecognizedKeyword},
      {"stop midifile now", kMciUnrecognizedKeyword},
  };
  for (const Case& c : onOpenDevice) EXPECT_EQ(Send(c.command), c.result) << c.command;
  EXPECT_EQ(Mode(), "stopped");
  EXPECT_EQ(Send("play midifile from 0 notify"), kMciSuccess);
  EXPECT_EQ(Mode(), "playing");
}

TEST_F(MediaInterpreterTest, CloseFreesTheAliasForTheNextOpen) {
  ASSERT_EQ(Send(R"(open "a.mid" type sequencer alias midifile)"), kMciSuccess);
  ASSERT_EQ(Send("close midifile"), kMciSuccess);
  ASSERT_EQ(Send(R"(open "b.mid" type sequencer alias midifile)"), kMciSuccess);
  EXPECT_EQ(sequencer->log.back(), "open " + (base / "b.mid").string());
  media.reset();  // whatever is still open is closed with the media
  EXPECT_EQ(calls.back(), "close 2");
}

TEST_F(MediaInterpreterTest, ReplyIsCutToTheBufferAndEndsInNul) {
  ASSERT_EQ(Send(R"(open "a.mid" type sequencer alias midifile)"), kMciSuccess);
  ASSERT_EQ(Send("play midifile from 0"), kMciSuccess);
  struct Case {
    std::uint32_t length;
    std::string expected;  // all 10 characters of the buffer afterwards
  };
  const Case cases[] = {
      {10, std::string("playing\0##", 10)}, {8, std::string("playing\0##", 10)}, {4, std::string("pla\0######", 10)},
      {1, std::string("\0#########", 10)},  {0, std::string("##########", 10)},
  };
  for (const Case& c : cases) {
    std::string buffer(10, '#');
    EXPECT_EQ(media->SendString("status midifile mode", buffer.data(), c.length, 0), kMciSuccess);
    EXPECT_EQ(buffer, c.expected) << "length " << c.length;
  }
  EXPECT_EQ(media->SendString("status midifile mode", nullptr, 0, 0), kMciSuccess);

  std::string untouched(10, '#');
  EXPECT_EQ(media->SendString("status nothing mode", untouched.data(), 10, 0), kMciInvalidDeviceName);
  EXPECT_EQ(untouched, std::string(10, '#'));
}

}  // namespace
}  // namespace velmora::platform
