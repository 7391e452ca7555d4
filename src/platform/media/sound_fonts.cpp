// Where the SoundFont is looked for: Debian's General MIDI SoundFonts, its
// alternative's choice first.
#include "platform/media/fluid_sequencer.h"

namespace velmora::platform {

std::vector<std::filesystem::path> FluidSequencer::DefaultSoundFonts() {
  return {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3",
          "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"};
}

}  // namespace velmora::platform
