#include "midi_presets.h"

#include <array>
#include <stdexcept>

namespace velmora::sf2_subset {

namespace {

constexpr int kDrumChannel = 9;
constexpr int kDrumBank = 128;

std::uint32_t Big(std::span<const std::uint8_t> data, std::size_t at, int bytes) {
  if (at + static_cast<std::size_t>(bytes) > data.size()) throw std::runtime_error("MIDI file cut short");
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | data[at + static_cast<std::size_t>(i)];
  return value;
}

struct Reader {
  std::span<const std::uint8_t> data;
  std::size_t at;
  std::size_t end;

  std::uint8_t Byte() {
    if (at >= end) throw std::runtime_error("MIDI track cut short");
    return data[at++];
  }
  std::uint32_t Number() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const std::uint8_t b = Byte();
      value = value << 7 | (b & 0x7F);
      if (!(b & 0x80)) return value;
    }
    throw std::runtime_error("MIDI number longer than four bytes");
  }
};

}  // namespace

std::set<Preset> PresetsPlayed(std::span<const std::uint8_t> midi) {
  if (Big(midi, 0, 4) != 0x4D546864) throw std::runtime_error("not a MIDI file");
  std::set<Preset> presets;
  std::array<int, 16> bank{};
  std::array<bool, 16> programmed{};
  std::size_t at = 8 + Big(midi, 4, 4);
  while (at + 8 <= midi.size()) {
    const std::uint32_t id = Big(midi, at, 4);
    const std::size_t length = Big(midi, at + 4, 4);
    Reader track{midi, at + 8, at + 8 + length};
    if (track.end > midi.size()) throw std::runtime_error("MIDI track runs past the file");
    at = track.end;
    if (id != 0x4D54726B) continue;  // not a track chunk
    std::uint8_t status = 0;
    while (track.at < track.end) {
      track.Number();  // the delta time
      std::uint8_t first = track.Byte();
      if (first == 0xFF) {
        track.Byte();
        track.at += track.Number();
        continue;
      }
      if (first == 0xF0 || first == 0xF7) {
        track.at += track.Number();
        continue;
      }
      if (first & 0x80) {
        status = first;
        first = track.Byte();
      } else if (!status) {
        throw std::runtime_error("MIDI running status with no status before it");
      }
      const int channel = status & 0x0F;
      const int kind = status & 0xF0;
      const std::uint8_t second = (kind == 0xC0 || kind == 0xD0) ? 0 : track.Byte();
      if (kind == 0xB0 && first == 0) bank[channel] = second;
      if (kind == 0xC0) {
        presets.insert({channel == kDrumChannel ? kDrumBank : bank[channel], first});
        programmed[channel] = true;
      }
      // A note before any program change plays program 0.
      if (kind == 0x90 && second > 0 && !programmed[channel]) {
        presets.insert({channel == kDrumChannel ? kDrumBank : 0, 0});
      }
    }
  }
  return presets;
}

}  // namespace velmora::sf2_subset
