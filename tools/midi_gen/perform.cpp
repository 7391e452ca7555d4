// Performance and rendering: the humanised timing and dynamics a score is
// played with, and the Standard MIDI File it is written to.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "score.h"
#include "smf.h"

namespace velmora::midi_gen {

namespace {

// splitmix64: a stateless hash so every humanised value depends only on where it falls.
uint64_t Mix(uint64_t value) {
  value += 0x9E3779B97F4A7C15ull;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
  return value ^ (value >> 31);
}

double LevelAt(const std::vector<DynamicPoint>& points, int64_t tick) {
  if (points.empty()) {
    return 1.0;
  }
  if (tick <= points.front().tick) {
    return points.front().level;
  }
  for (size_t i = 1; i < points.size(); ++i) {
    if (tick < points[i].tick) {
      const DynamicPoint& a = points[i - 1];
      const DynamicPoint& b = points[i];
      double t = static_cast<double>(tick - a.tick) / static_cast<double>(b.tick - a.tick);
      return a.level + (b.level - a.level) * t;
    }
  }
  return points.back().level;
}

}  // namespace

void Finalise(Score& score) {
  std::sort(score.dynamics.begin(), score.dynamics.end(),
            [](const DynamicPoint& a, const DynamicPoint& b) { return a.tick < b.tick; });
  for (size_t p = 0; p < score.parts.size(); ++p) {
    Part& part = score.parts[p];
    std::stable_sort(part.notes.begin(), part.notes.end(), [](const Note& a, const Note& b) {
      return a.tick != b.tick ? a.tick < b.tick : a.pitch < b.pitch;
    });
    std::vector<Note> kept;
    std::map<int, size_t> lastOfKey;
    for (Note note : part.notes) {
      if (note.tick >= score.lengthTicks || note.duration <= 0) {
        continue;
      }
      note.duration = std::min(note.duration, score.lengthTicks - note.tick);
      uint64_t hash = Mix(score.seed ^ Mix(p * 1'000'003ull + static_cast<uint64_t>(note.tick) * 131ull +
                                           static_cast<uint64_t>(note.pitch)));
      int spread = 2 * part.jitter + 1;
      int jitter = static_cast<int>(hash % static_cast<uint64_t>(spread)) - part.jitter;
      const double level = score.loudness * LevelAt(score.dynamics, note.tick);
      note.velocity = std::clamp(static_cast<int>(std::lround(note.velocity * level)) + jitter, 1, 127);
      note.pitch = std::clamp(note.pitch, 0, 127);
      auto last = lastOfKey.find(note.pitch);
      if (last != lastOfKey.end()) {
        Note& earlier = kept[last->second];
        if (earlier.tick == note.tick) {
          earlier.velocity = std::max(earlier.velocity, note.velocity);
          earlier.duration = std::max(earlier.duration, note.duration);
          continue;
        }
        if (earlier.tick + earlier.duration > note.tick) {
          earlier.duration = note.tick - earlier.tick;
        }
      }
      lastOfKey[note.pitch] = kept.size();
      kept.push_back(note);
    }
    part.notes = std::move(kept);
  }
}

std::vector<uint8_t> Render(const Score& score) {
  std::vector<std::vector<uint8_t>> tracks;

  TrackWriter conductor;
  conductor.Meta(0, 0x03, score.title);
  const char timeSignature[] = {static_cast<char>(score.beatsPerBar), 2, 24, 8};
  conductor.Meta(0, 0x58, std::string_view(timeSignature, 4));
  const char keySignature[] = {static_cast<char>(static_cast<int8_t>(score.keySharps)),
                               static_cast<char>(score.minor ? 1 : 0)};
  conductor.Meta(0, 0x59, std::string_view(keySignature, 2));
  for (const KeyChange& key : score.keyChanges) {
    const char bytes[] = {static_cast<char>(static_cast<int8_t>(key.sharps)), static_cast<char>(key.minor ? 1 : 0)};
    conductor.Meta(key.tick, 0x59, std::string_view(bytes, 2));
  }
  for (const TempoChange& tempo : score.tempos) {
    auto micros = static_cast<uint32_t>(std::lround(60'000'000.0 / tempo.bpm));
    const char bytes[] = {static_cast<char>((micros >> 16) & 0xFF), static_cast<char>((micros >> 8) & 0xFF),
                          static_cast<char>(micros & 0xFF)};
    conductor.Meta(tempo.tick, 0x51, std::string_view(bytes, 3));
  }
  for (const Marker& marker : score.markers) {
    conductor.Meta(marker.tick, 0x06, marker.text);
  }
  tracks.push_back(conductor.Finish(score.lengthTicks));

  for (const Part& part : score.parts) {
    TrackWriter track;
    auto channel = static_cast<uint8_t>(part.channel & 0x0F);
    track.Meta(0, 0x03, part.name);
    track.Channel(0, EventOrder::Setup, static_cast<uint8_t>(0xB0 | channel), 0, 0);
    track.Channel(0, EventOrder::Setup, static_cast<uint8_t>(0xC0 | channel), static_cast<uint8_t>(part.program));
    track.Channel(0, EventOrder::Setup, static_cast<uint8_t>(0xB0 | channel), 7, static_cast<uint8_t>(part.volume));
    track.Channel(0, EventOrder::Setup, static_cast<uint8_t>(0xB0 | channel), 10, static_cast<uint8_t>(part.pan));
    track.Channel(0, EventOrder::Setup, static_cast<uint8_t>(0xB0 | channel), 91, static_cast<uint8_t>(part.reverb));
    // Expression starts full on every pass, so a restarted piece never inherits a fade.
    bool swellAtStart = std::any_of(part.controllers.begin(), part.controllers.end(),
                                    [](const Controller& c) { return c.tick == 0 && c.number == 11; });
    if (!swellAtStart) {
      track.Channel(0, EventOrder::Setup, static_cast<uint8_t>(0xB0 | channel), 11, 127);
    }
    for (const Controller& controller : part.controllers) {
      if (controller.tick < score.lengthTicks) {
        track.Channel(controller.tick, EventOrder::Setup, static_cast<uint8_t>(0xB0 | channel),
                      static_cast<uint8_t>(controller.number), static_cast<uint8_t>(controller.value));
      }
    }
    for (const Note& note : part.notes) {
      track.Channel(note.tick, EventOrder::NoteOn, static_cast<uint8_t>(0x90 | channel),
                    static_cast<uint8_t>(note.pitch), static_cast<uint8_t>(note.velocity));
      track.Channel(note.tick + note.duration, EventOrder::NoteOff, static_cast<uint8_t>(0x80 | channel),
                    static_cast<uint8_t>(note.pitch), 64);
    }
    tracks.push_back(track.Finish(score.lengthTicks));
  }
  return BuildFile(kTicksPerQuarter, tracks);
}

}  // namespace velmora::midi_gen
