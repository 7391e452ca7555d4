#include "music/module1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace velmora::music {
namespace {

// Records every command with what the device was handed, and answers with a
// scripted result and reply.
class RecordingMedia : public platform::Media {
 public:
  struct Call {
    std::string command;
    std::string bufferGiven;  // the reply buffer's contents on entry, replyLength + 1 characters
    bool nullBuffer;
    std::uint32_t replyLength;
    std::uintptr_t notifyWindow;
  };

  std::uint32_t SendString(std::string_view command, char* reply, std::uint32_t replyLength,
                           std::uintptr_t notifyWindow) override {
    Call call{std::string(command), {}, reply == nullptr, replyLength, notifyWindow};
    if (reply != nullptr) call.bufferGiven.assign(reply, replyLength + 1);
    calls.push_back(call);
    if (command.starts_with("status") && reply != nullptr && statusReply) {
      // Written as the device would: the reply cut to fit, a NUL, the rest untouched.
      const std::size_t n = std::min<std::size_t>(statusReply->size(), replyLength - 1);
      std::copy_n(statusReply->begin(), n, reply);
      reply[n] = '\0';
    }
    return command.starts_with("status") ? statusResult : 0;
  }

  std::vector<std::string> Commands() const {
    std::vector<std::string> out;
    for (const Call& call : calls) out.push_back(call.command);
    return out;
  }

  std::vector<Call> calls;
  std::uint32_t statusResult = 0;
  std::optional<std::string> statusReply;
};

TEST(PlayBgm, StopsClosesOpensAndPlaysWithEmptyRepliesAndNoWindow) {
  RecordingMedia media;
  PlayBgm(media, R"(.\Sound\nigiwau.mid)");
  EXPECT_EQ(media.Commands(), (std::vector<std::string>{"stop midifile ", "close midifile",
                                                        R"(open ".\Sound\nigiwau.mid" type sequencer alias midifile)",
                                                        "play midifile from 0"}));
  for (const auto& call : media.calls) {
    EXPECT_EQ(call.replyLength, 0u) << call.command;
    EXPECT_EQ(call.notifyWindow, 0u) << call.command;
  }
}

TEST(PlayBgm, EmptyNameOnlyStopsButBlanksAreAName) {
  RecordingMedia stopOnly;
  PlayBgm(stopOnly, "");
  EXPECT_EQ(stopOnly.Commands(), (std::vector<std::string>{"stop midifile ", "close midifile"}));

  RecordingMedia blanks;
  PlayBgm(blanks, "  ");
  EXPECT_EQ(blanks.Commands(),
            (std::vector<std::string>{"stop midifile ", "close midifile", "open \"  \" type sequencer alias midifile",
                                      "play midifile from 0"}));
}

TEST(BgmWatcher, AsksWithSixteenBlanksAndLengthFifteen) {
  RecordingMedia media;
  BgmWatcherTick(media);
  ASSERT_EQ(media.calls.size(), 1u);
  const auto& query = media.calls[0];
  EXPECT_EQ(query.command, "status midifile mode");
  EXPECT_FALSE(query.nullBuffer);
  EXPECT_EQ(query.replyLength, 15u);
  EXPECT_EQ(query.bufferGiven, std::string(16, ' '));
  EXPECT_EQ(query.notifyWindow, 0u);
}

TEST(BgmWatcher, RestartsOnlyAFinishedPieceWhileLoopingIsAllowed) {
  struct Case {
    std::uint32_t result;
    std::optional<std::string> reply;  // nothing: the buffer is left as given
    std::int16_t noLoop;
    bool restarts;
  };
  const Case cases[] = {
      {0, "stopped", 0, true},          {0, "STOPPED", 0, true},     {0, "StOpPeD", 0, true},
      {0, "stopped and more", 0, true},  // only the first 7 characters count
      {0, "stopped", 1, false},         {0, "playing", 0, false},    {0, "stoppe", 0, false},
      {0, "not ready", 0, false},       {0, std::nullopt, 0, false},  // a blank buffer never matches
      {277, std::nullopt, 0, false},                                  // any other failure that leaves the buffer blank
      {263, "stopped", 0, false},                                     // no device: the reply is not looked at
  };
  for (const Case& c : cases) {
    RecordingMedia media;
    media.statusResult = c.result;
    media.statusReply = c.reply;
    bgmNoLoop = c.noLoop;
    BgmWatcherTick(media);
    const std::vector<std::string> expected =
        c.restarts ? std::vector<std::string>{"status midifile mode", "play midifile from 0"}
                   : std::vector<std::string>{"status midifile mode"};
    EXPECT_EQ(media.Commands(), expected)
        << "result " << c.result << " reply '" << c.reply.value_or("<none>") << "' noLoop " << c.noLoop;
    if (c.restarts) {
      EXPECT_EQ(media.calls[1].replyLength, 0u);
      EXPECT_TRUE(media.calls[1].nullBuffer || media.calls[1].replyLength == 0);
    }
  }
  bgmNoLoop = 0;
}

}  // namespace
}  // namespace velmora::music
