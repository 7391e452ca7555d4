// Standard MIDI File bytes: a track writer with delta times and running status,
// and a reader that parses files back so the generator can check its own output.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::midi_gen {

// Events at the same tick go out in this order, so a repeated note is released before it
// strikes again and every controller is set before the notes it shapes.
enum class EventOrder : int { Meta = 0, Setup = 1, NoteOff = 2, NoteOn = 3 };

class TrackWriter {
 public:
  void Meta(int64_t tick, uint8_t type, std::string_view data);
  void Channel(int64_t tick, EventOrder order, uint8_t status, uint8_t data1, uint8_t data2);
  void Channel(int64_t tick, EventOrder order, uint8_t status, uint8_t data1);

  // The whole MTrk chunk, events sorted, End of Track placed at endTick.
  std::vector<uint8_t> Finish(int64_t endTick) const;

 private:
  struct Event {
    int64_t tick;
    EventOrder order;
    std::vector<uint8_t> bytes;
  };
  std::vector<Event> events_;
};

void AppendVariableLength(std::vector<uint8_t>& out, uint32_t value);

// Format 1 file: header chunk followed by the given track chunks.
std::vector<uint8_t> BuildFile(int ticksPerQuarter, const std::vector<std::vector<uint8_t>>& tracks);

struct TrackReport {
  std::string name;
  std::set<int> channels;
  int program = -1;
  int noteCount = 0;
  int unmatched = 0;
  int lowest = 127;
  int highest = 0;
  int64_t lastTick = 0;
  int64_t lastNoteOff = 0;
};

// A marker (a section's name) or a key signature, where it falls in the piece.
struct TimedMeta {
  int64_t tick = 0;
  double seconds = 0.0;
  std::string text;  // the marker's name; for a key, "G", "Em", "Bb" ...
};

struct FileReport {
  int format = -1;
  int ticksPerQuarter = 0;
  std::vector<TrackReport> tracks;
  double firstBpm = 0.0;
  int64_t lastTick = 0;
  int64_t lastNoteOff = 0;
  double lengthSeconds = 0.0;  // the time of the last event: where the sequencer finds the piece over
  std::vector<TimedMeta> sections;
  std::vector<TimedMeta> keys;
  std::vector<std::string> errors;
};

FileReport ReadBack(const std::vector<uint8_t>& data);

}  // namespace velmora::midi_gen
