// Reads a Standard MIDI File into what the synthesizer is sent, when, and
// checks it first: how long the piece lasts, which instruments it selects,
// and whether it asks more of the synthesizer than can be played.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora::platform {

// Tempos faster than this (microseconds per quarter note) are raised to it:
// at tempo 0 a piece's every event would fall at one instant.
constexpr std::uint32_t kMinTempoUs = 10'000;
constexpr double kMaxPieceSeconds = 3600.0;
constexpr std::size_t kMaxSmfBytes = 16u << 20;
constexpr int kMaxSmfTracks = 128;
// What a file may ask of the synthesizer and of the thread that reads it.
// Every event is read and kept, on the thread that handles the window's
// events; at this many (over half an hour of a dense arrangement, at 50 a
// second) a piece costs it a few milliseconds. Notes start and stop voices (64 at
// most), at about a microsecond each: this many note events in any one
// second of the piece is already more than can be heard.
constexpr std::size_t kMaxSmfEvents = 100'000;
constexpr std::uint64_t kMaxNoteEventsPerSecond = 10'000;

// The bank General MIDI's percussion channel takes its kits from.
constexpr int kPercussionBank = 128;

struct SmfPreset {
  int bank = 0;  // kPercussionBank for the percussion channel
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

// A channel message or a system-exclusive message, at its time in the piece.
struct SmfEvent {
  double seconds = 0.0;  // along the tempo map
  std::uint8_t status = 0;
  std::array<std::uint8_t, 2> data{};  // a channel message's data bytes
  // A system-exclusive message (status 0xF0): its bytes in SmfPiece::bytes,
  // without the leading 0xF0 and the closing 0xF7.
  std::uint32_t sysexAt = 0;
  std::uint32_t sysexLength = 0;
};

struct SmfPiece {
  std::vector<std::uint8_t> bytes;  // the Standard MIDI File, unwrapped from RMID
  double lengthSeconds = 0.0;       // the time of the last event, at most kMaxPieceSeconds
  std::vector<SmfPreset> presets;   // every instrument a program change may select, sorted, distinct
  std::vector<SmfMarker> markers;   // in time order, as the file's tracks give them for one time
  // What the synthesizer is to be sent: every channel and system-exclusive
  // message, in the order of their times, those of one time in track order.
  std::vector<SmfEvent> events;
};

// Nothing when the data is not a file that plays faithfully: a Standard MIDI
// File, or one wrapped in RIFF as RMID; formats 0 and 1 timed in ticks per
// quarter note, every track made of whole events (the end of its chunk ends a
// track without an end-of-track event), no event the format does not allow,
// no more events than kMaxSmfEvents and no second with more note events than
// kMaxNoteEventsPerSecond.
std::optional<SmfPiece> ReadSmf(std::vector<std::uint8_t> bytes);

}  // namespace velmora::platform
