// A SoundFont 2 file read into its parts, and a smaller one written from some
// of its presets.
#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <vector>

#include "platform/media/preset_pins.h"

namespace velmora::sf2_subset {

using Preset = platform::PresetPins::Preset;  // (bank, program)

struct SoundFont {
  // The file's chunks as they are stored: INFO whole, the 16-bit samples, and
  // each record list of the preset data (each with its terminal record).
  std::vector<std::uint8_t> info;  // the INFO list's body
  std::span<const std::uint8_t> samples;
  std::span<const std::uint8_t> samples24;  // empty where the file has none
  std::span<const std::uint8_t> phdr, pbag, pmod, pgen, inst, ibag, imod, igen, shdr;

  bool Has(int bank, int program) const;
};

// Throws std::runtime_error on a file that is not a SoundFont 2 file.
SoundFont ParseSoundFont(std::span<const std::uint8_t> file);

// A whole SoundFont 2 file with only `presets`, the instruments their zones
// name and the samples (with their stereo partners) those name.
std::vector<std::uint8_t> WriteSubset(const SoundFont& font, const std::set<Preset>& presets);

}  // namespace velmora::sf2_subset
