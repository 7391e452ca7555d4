// The background music: starting and stopping a piece under the alias
// "midifile", and the once-a-second watcher that repeats the opening piece.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/media.h"

namespace velmora::music {

// 0: the watcher restarts a finished piece; 1: it leaves it silent.
extern std::int16_t bgmNoLoop;

// Stops and closes whatever plays; then, unless fileName is exactly empty,
// opens that file and plays it from its beginning. Every result is ignored.
void PlayBgm(platform::Media& media, std::string_view fileName);

// The tick of timBgmcheck: plays a finished piece again while bgmNoLoop is 0.
void BgmWatcherTick(platform::Media& media);

}  // namespace velmora::music
