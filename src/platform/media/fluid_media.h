// The media commands of the real program: the command interpreter over the
// FluidSynth sequencer, playing through the audio device.
#pragma once

#include <memory>

#include "platform/media.h"

namespace velmora::platform {

// File names resolve against the current directory. Cheap to call: the
// SoundFont loads in the background, and the audio device opens at the first "open".
std::unique_ptr<Media> CreateFluidMedia();

}  // namespace velmora::platform
