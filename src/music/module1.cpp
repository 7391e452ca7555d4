#include "music/module1.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "platform/ascii_case.h"

namespace velmora::music {

std::int16_t bgmNoLoop = 0;

namespace {

constexpr std::string_view kStop = "stop midifile ";
constexpr std::string_view kClose = "close midifile";
constexpr std::string_view kPlay = "play midifile from 0";
constexpr std::string_view kQuery = "status midifile mode";
constexpr std::uint32_t kQueryReplyLength = 15;

void Send(platform::Media& media, std::string_view command) { media.SendString(command, nullptr, 0, 0); }

}  // namespace

void PlayBgm(platform::Media& media, std::string_view fileName) {
  Send(media, kStop);
  Send(media, kClose);
  if (fileName.empty()) return;
  Send(media, "open \"" + std::string(fileName) + "\" type sequencer alias midifile");
  Send(media, kPlay);
}

void BgmWatcherTick(platform::Media& media) {
  std::array<char, 16> reply;
  reply.fill(' ');
  if (media.SendString(kQuery, reply.data(), kQueryReplyLength, 0) == platform::kMciInvalidDeviceName) return;
  if (!platform::EqualsIgnoringCase(std::string_view(reply.data(), 7), "stopped")) return;
  if (bgmNoLoop != 0) return;
  Send(media, kPlay);
}

}  // namespace velmora::music
