// Checks a Standard MIDI File before the synthesizer's player is given it, and
// learns what the player does not tell: how long the piece lasts and which
// instruments it selects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora::platform {

// Tempos faster than this (microseconds per quarter note) are raised to it:
// at tempo 0 the player's tick arithmetic divides by zero.
constexpr std::uint32_t kMinTempoUs = 10'000;
constexpr double kMaxPieceSeconds = 3600.0;
constexpr std::size_t kMaxSmfBytes = 16u << 20;
constexpr int kMaxSmfTracks = 128;  // the player's own limit
// What a file may ask of the synthesizer and of the thread that plays it.
// The player reads, keeps and frees every event one by one, on the threads
// that render and that handle the window's events; at this many (over half
// an hour of a dense arrangement, at 50 a second) a piece costs each of them
// a few milliseconds. Notes start and stop voices (64 at
// most), at about a microsecond each: this many note events in any one
// second of the piece is already more than can be heard.
constexpr std::size_t kMaxSmfEvents = 100'000;
constexpr std::uint64_t kMaxNoteEventsPerSecond = 10'000;

struct SmfPreset {
  int bank = 0;  // 128 for the percussion channel
  int program = 0;
  bool percussion = false;
  friend bool operator==(const SmfPreset&, const SmfPreset&) = default;
  friend auto operator<=>(const SmfPreset&, const SmfPreset&) = default;
};

// A marker meta event (FF 06): where a piece says a section of it begins.
struct SmfMarker {
  double seconds = 0.0;
  std::string text;
  friend bool operator==(const SmfMarker&, const SmfMarker&) = default;
};

struct SmfPiece {
  std::vector<std::uint8_t> bytes;  // the file as given, with too-fast tempos raised to kMinTempoUs
  double lengthSeconds = 0.0;       // the time of the last event, at most kMaxPieceSeconds
  std::vector<SmfPreset> presets;   // every instrument a program change may select, sorted, distinct
  std::vector<SmfMarker> markers;   // in time order, as the file's tracks give them for one time
};

// Nothing when the data is not a file the player plays faithfully: formats 0
// and 1 timed in ticks per quarter note, every track complete and ended, no
// event the format does not allow, no more events than kMaxSmfEvents and no
// second with more note events than kMaxNoteEventsPerSecond.
std::optional<SmfPiece> ReadSmf(std::vector<std::uint8_t> bytes);

}  // namespace velmora::platform
