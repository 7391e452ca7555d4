// Which of a SoundFont's instruments plays a preset a piece selects, falling
// back as the synthesizer does: the same; for the percussion channel the
// standard kit (bank 128, program 0); else bank 0's program, else bank 0's
// program 0. Plain C++, so the tool that cuts the Windows folder's SoundFont
// chooses as the player will.
#pragma once

#include <optional>

#include "platform/media/preset_pins.h"
#include "platform/media/smf_reader.h"

namespace velmora::platform {

// `exists(bank, program)`: whether the SoundFont has that preset.
template <class Exists>
std::optional<PresetPins::Preset> ChoosePreset(const SmfPreset& preset, Exists exists) {
  if (exists(preset.bank, preset.program)) return PresetPins::Preset{preset.bank, preset.program};
  if (preset.percussion) {
    if (exists(kPercussionBank, 0)) return PresetPins::Preset{kPercussionBank, 0};
    return std::nullopt;
  }
  if (exists(0, preset.program)) return PresetPins::Preset{0, preset.program};
  if (exists(0, 0)) return PresetPins::Preset{0, 0};
  return std::nullopt;
}

}  // namespace velmora::platform
