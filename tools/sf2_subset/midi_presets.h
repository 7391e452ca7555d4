// Which presets a Standard MIDI File asks the synthesizer for.
#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <utility>

namespace velmora::sf2_subset {

using Preset = std::pair<int, int>;  // (bank, program); bank 128 is the drum kits

// Every (bank, program) a program change selects, with the bank its channel
// has selected by then (controller 0), and channel 10's as drum kits, as
// General MIDI has it. Channels that play before any program change play
// program 0. Throws std::runtime_error on a file that is not a MIDI file.
std::set<Preset> PresetsPlayed(std::span<const std::uint8_t> midi);

}  // namespace velmora::sf2_subset
