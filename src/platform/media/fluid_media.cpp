#include "platform/media/fluid_media.h"

#include "platform/media/fluid_sequencer.h"
#include "platform/media/media_interpreter.h"

namespace velmora::platform {

std::unique_ptr<Media> CreateFluidMedia() {
  return std::make_unique<MediaInterpreter>(std::make_unique<FluidSequencer>(FluidSequencer::Options{}));
}

}  // namespace velmora::platform
