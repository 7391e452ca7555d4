// Arranging: parts, melodies, voicings, bass lines, accompaniment patterns,
// drums and swells laid out as notes on a score.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>

#include "note_text.h"
#include "score.h"

namespace velmora::midi_gen {

namespace {

int MetricAccent(const Score& score, int64_t tick) {
  int64_t inBar = tick % score.BarTicks();
  if (inBar == 0) {
    return 8;
  }
  if (inBar % kTicksPerQuarter == 0) {
    return 4;
  }
  if (inBar % (kTicksPerQuarter / 2) == 0) {
    return 1;
  }
  return -1;
}

std::vector<int> PitchClasses(const Chord& chord) {
  std::vector<int> pcs;
  for (int interval : chord.intervals) {
    int pc = (chord.root + interval) % 12;
    if (std::find(pcs.begin(), pcs.end(), pc) == pcs.end()) {
      pcs.push_back(pc);
    }
  }
  return pcs;
}

int FirstAbove(int pitch, int pc) {
  int candidate = pitch + 1;
  while (candidate % 12 != pc) {
    ++candidate;
  }
  return candidate;
}

int FirstBelow(int pitch, int pc) {
  int candidate = pitch - 1;
  while (((candidate % 12) + 12) % 12 != pc) {
    --candidate;
  }
  return candidate;
}

int ThirdInterval(const Chord& chord) {
  for (int interval : chord.intervals) {
    if (interval == 3 || interval == 4) {
      return interval;
    }
  }
  return 4;
}

}  // namespace

Part& Score::AddPart(std::string name, int channel, int program, int volume, int pan, int reverb) {
  Part part;
  part.name = std::move(name);
  part.channel = channel;
  part.program = program;
  part.volume = volume;
  part.pan = pan;
  part.reverb = reverb;
  part.jitter = channel == kDrumChannel ? 7 : 4;
  parts.push_back(std::move(part));
  return parts.back();
}

void AddMelody(Part& part, const Score& score, int64_t startTick, std::string_view text, const MelodyStyle& style) {
  int barSixteenths = static_cast<int>(score.BarTicks() / kSixteenth);
  for (const MelodyNote& note : ParseMelody(text, barSixteenths)) {
    int64_t tick = startTick + note.tick;
    int pitch = note.pitch + style.transpose;
    // Higher notes of a line carry a little more weight, as a player would give them.
    int contour = (pitch - 72) / 3;
    int velocity = style.velocity + MetricAccent(score, tick) + contour + (note.accent ? 14 : 0);
    int64_t duration =
        std::max<int64_t>(30, static_cast<int64_t>(std::llround(static_cast<double>(note.duration) * style.gate)));
    part.notes.push_back({tick, duration, pitch, velocity});
  }
}

std::vector<int> Voicer::Next(const Chord& chord) {
  std::vector<int> pcs = PitchClasses(chord);
  // Too many tones for the voices: the fifth goes first, then the root.
  auto drop = [&](int interval) {
    int pc = (chord.root + interval) % 12;
    auto it = std::find(pcs.begin(), pcs.end(), pc);
    if (static_cast<int>(pcs.size()) > voices_ && it != pcs.end()) {
      pcs.erase(it);
    }
  };
  drop(7);
  drop(0);
  while (static_cast<int>(pcs.size()) > voices_) {
    pcs.pop_back();
  }

  std::vector<int> best;
  double bestCost = 1e18;
  std::vector<int> current;
  double center = (low_ + high_) / 2.0;
  auto consider = [&]() {
    for (int pc : pcs) {
      if (std::none_of(current.begin(), current.end(), [&](int p) { return p % 12 == pc; })) {
        return;
      }
    }
    double cost = 0.0;
    int doubled = static_cast<int>(current.size()) - static_cast<int>(pcs.size());
    cost += doubled * 2.5;
    if (previous_.size() == current.size()) {
      for (size_t i = 0; i < current.size(); ++i) {
        cost += std::abs(current[i] - previous_[i]);
      }
    } else {
      double mean = 0.0;
      for (int p : current) {
        mean += p;
      }
      cost += std::abs(mean / static_cast<double>(current.size()) - center) * 2.0;
    }
    // Close intervals low down sound muddy.
    for (size_t i = 1; i < current.size(); ++i) {
      if (current[i - 1] < 55 && current[i] - current[i - 1] < 3) {
        cost += 6.0;
      }
    }
    if (cost < bestCost) {
      bestCost = cost;
      best = current;
    }
  };
  auto search = [&](auto&& self, int from) -> void {
    if (static_cast<int>(current.size()) == voices_) {
      consider();
      return;
    }
    for (int pitch = from; pitch <= high_; ++pitch) {
      if (std::find(pcs.begin(), pcs.end(), pitch % 12) == pcs.end()) {
        continue;
      }
      if (!current.empty() && pitch - current.back() > 9) {
        break;
      }
      current.push_back(pitch);
      self(self, pitch + 1);
      current.pop_back();
    }
  };
  search(search, low_);
  if (best.empty()) {
    throw std::runtime_error("no voicing fits the range");
  }
  previous_ = best;
  return best;
}

std::vector<int> BassPitches(const std::vector<Chord>& chords, int low) {
  std::vector<int> pitches;
  int previous = low + 5;
  for (const Chord& chord : chords) {
    int best = -1;
    for (int pitch = low; pitch <= low + 16; ++pitch) {
      if (pitch % 12 == chord.bass && (best < 0 || std::abs(pitch - previous) < std::abs(best - previous))) {
        best = pitch;
      }
    }
    pitches.push_back(best);
    previous = best;
  }
  return pitches;
}

std::vector<Chord> Slice(const std::vector<Chord>& chords, int64_t from, int64_t to) {
  std::vector<Chord> out;
  for (const Chord& chord : chords) {
    int64_t begin = std::max(chord.tick, from);
    int64_t end = std::min(chord.tick + chord.duration, to);
    if (begin < end) {
      Chord clipped = chord;
      clipped.tick = begin;
      clipped.duration = end - begin;
      out.push_back(clipped);
    }
  }
  return out;
}

namespace {

// Length of a step and the holds that follow it, in steps.
int HeldSteps(std::string_view pattern, size_t index) {
  int steps = 1;
  for (size_t i = index + 1; i < pattern.size() && pattern[i] == '-'; ++i) {
    ++steps;
  }
  return steps;
}

template <typename PerStep>
void ForEachStep(const Score& score, const std::vector<Chord>& chords, std::string_view pattern, int64_t stepTicks,
                 PerStep&& perStep) {
  if (static_cast<int64_t>(pattern.size()) * stepTicks != score.BarTicks()) {
    throw std::runtime_error("pattern '" + std::string(pattern) + "' does not fill a bar");
  }
  for (size_t c = 0; c < chords.size(); ++c) {
    const Chord& chord = chords[c];
    int64_t end = chord.tick + chord.duration;
    int64_t first = (chord.tick + stepTicks - 1) / stepTicks * stepTicks;
    for (int64_t tick = first; tick < end; tick += stepTicks) {
      size_t index = static_cast<size_t>((tick % score.BarTicks()) / stepTicks) % pattern.size();
      char symbol = pattern[index];
      if (symbol == '-' && tick == first) {
        // A chord that changes under a held note is struck anew.
        size_t from = index;
        while (from > 0 && pattern[from] == '-') {
          --from;
        }
        symbol = pattern[from];
      }
      if (symbol == '.' || symbol == '-') {
        continue;
      }
      int64_t held = std::min(HeldSteps(pattern, index) * stepTicks, end - tick);
      perStep(c, tick, symbol, held, end);
    }
  }
}

}  // namespace

void AddBassLine(Part& part, const Score& score, const std::vector<Chord>& chords, std::string_view pattern,
                 int64_t stepTicks, int low, int velocity, double gate) {
  std::vector<int> roots = BassPitches(chords, low);
  ForEachStep(score, chords, pattern, stepTicks, [&](size_t c, int64_t tick, char symbol, int64_t held, int64_t) {
    const Chord& chord = chords[c];
    int bass = roots[c];
    int fifthPc = (chord.root + 7) % 12;
    int pitch = bass;
    switch (symbol) {
      case 'R':
        break;
      case '5':
        pitch = FirstAbove(bass, fifthPc);
        break;
      case 'b':
        pitch = FirstBelow(bass, fifthPc);
        break;
      case '8':
        pitch = bass + 12;
        break;
      case '3':
        pitch = FirstAbove(bass, (chord.root + ThirdInterval(chord)) % 12);
        break;
      case 'A': {
        bool hasNext = c + 1 < chords.size() && chords[c + 1].bass != chord.bass;
        pitch = hasNext ? roots[c + 1] - 1 : FirstBelow(bass, fifthPc);
        break;
      }
      default:
        throw std::runtime_error(std::string("bad bass pattern symbol '") + symbol + "'");
    }
    int accent = MetricAccent(score, tick);
    int64_t duration = std::max<int64_t>(40, static_cast<int64_t>(std::llround(static_cast<double>(held) * gate)));
    part.notes.push_back({tick, duration, pitch, velocity + accent});
  });
}

void AddArpeggio(Part& part, const Score& score, const std::vector<Chord>& chords, Voicer& voicer,
                 std::string_view pattern, int64_t stepTicks, int bassLow, int velocity, bool ring) {
  std::vector<std::vector<int>> voicings;
  for (const Chord& chord : chords) {
    voicings.push_back(voicer.Next(chord));
  }
  std::vector<int> basses = BassPitches(chords, bassLow);
  ForEachStep(score, chords, pattern, stepTicks, [&](size_t c, int64_t tick, char symbol, int64_t held, int64_t end) {
    const std::vector<int>& voicing = voicings[c];
    int pitch = 0;
    int weight = 0;
    if (symbol == 'B') {
      pitch = basses[c];
      weight = 4;
    } else if (symbol >= '0' && symbol <= '9') {
      pitch = voicing[std::min<size_t>(static_cast<size_t>(symbol - '0'), voicing.size() - 1)];
    } else {
      throw std::runtime_error(std::string("bad arpeggio symbol '") + symbol + "'");
    }
    int64_t duration = ring ? end - tick : held;
    part.notes.push_back({tick, duration, pitch, velocity + weight + MetricAccent(score, tick) / 2});
  });
}

void AddComp(Part& part, const Score& score, const std::vector<Chord>& chords, Voicer& voicer, std::string_view pattern,
             int64_t stepTicks, int velocity, double gate) {
  std::vector<std::vector<int>> voicings;
  for (const Chord& chord : chords) {
    voicings.push_back(voicer.Next(chord));
  }
  ForEachStep(score, chords, pattern, stepTicks, [&](size_t c, int64_t tick, char symbol, int64_t held, int64_t) {
    if (symbol != 'x' && symbol != 'X') {
      throw std::runtime_error(std::string("bad comp symbol '") + symbol + "'");
    }
    int64_t duration = std::max<int64_t>(40, static_cast<int64_t>(std::llround(static_cast<double>(held) * gate)));
    int accent = symbol == 'X' ? 12 : 0;
    for (int pitch : voicings[c]) {
      part.notes.push_back({tick, duration, pitch, velocity + accent});
    }
  });
}

void AddRolledChord(Part& part, int64_t tick, std::string_view pitches, int64_t spreadTicks, int64_t endTick,
                    int velocity) {
  int64_t at = tick;
  for (std::string_view name : SplitBlanks(pitches)) {
    part.notes.push_back({at, endTick - at, NoteNumber(name), velocity});
    at += spreadTicks;
  }
}

void AddPad(Part& part, const std::vector<Chord>& chords, Voicer& voicer, int velocity) {
  std::vector<size_t> sounding;  // indices of the notes of the previous chord
  for (const Chord& chord : chords) {
    std::vector<size_t> next;
    for (int pitch : voicer.Next(chord)) {
      // A tone shared with the previous chord is tied over, not struck again.
      auto tied = std::find_if(sounding.begin(), sounding.end(), [&](size_t i) {
        return part.notes[i].pitch == pitch && part.notes[i].tick + part.notes[i].duration == chord.tick;
      });
      if (tied != sounding.end()) {
        part.notes[*tied].duration += chord.duration;
        next.push_back(*tied);
      } else {
        part.notes.push_back({chord.tick, chord.duration, pitch, velocity});
        next.push_back(part.notes.size() - 1);
      }
    }
    sounding = std::move(next);
  }
}

void AddDrums(Part& part, const Score& score, int fromBar, int bars, const std::vector<std::string_view>& lines,
              int velocity) {
  for (std::string_view line : lines) {
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      throw std::runtime_error("drum line without key '" + std::string(line) + "'");
    }
    int key = ParseInt(line.substr(0, colon), line);
    std::string_view pattern = line.substr(colon + 1);
    size_t perBeat = pattern.size() / static_cast<size_t>(score.beatsPerBar);
    bool evenSteps = pattern.size() % static_cast<size_t>(score.beatsPerBar) == 0 &&
                     (perBeat == 1 || perBeat == 2 || perBeat == 3 || perBeat == 4 || perBeat == 6 || perBeat == 8);
    if (!evenSteps) {
      throw std::runtime_error("drum pattern does not divide the bar '" + std::string(line) + "'");
    }
    int64_t step = score.BarTicks() / static_cast<int64_t>(pattern.size());
    for (int bar = fromBar; bar < fromBar + bars; ++bar) {
      for (size_t i = 0; i < pattern.size(); ++i) {
        char symbol = pattern[i];
        int level = symbol == 'X' ? velocity + 20 : symbol == 'x' ? velocity : symbol == 'o' ? velocity - 30 : -1;
        if (symbol != '.' && level < 0) {
          throw std::runtime_error("bad drum symbol in '" + std::string(line) + "'");
        }
        if (level >= 0) {
          part.notes.push_back(
              {score.Bar(bar) + static_cast<int64_t>(i) * step, std::max<int64_t>(60, step / 2), key, level});
        }
      }
    }
  }
}

void AddSwell(Part& part, int64_t from, int64_t to, int fromValue, int toValue) {
  int64_t step = kTicksPerQuarter / 2;
  for (int64_t tick = from; tick <= to; tick += step) {
    double t = to > from ? static_cast<double>(tick - from) / static_cast<double>(to - from) : 1.0;
    int value = static_cast<int>(std::lround(fromValue + (toValue - fromValue) * t));
    part.controllers.push_back({tick, 11, std::clamp(value, 0, 127)});
  }
}

void RestAll(Score& score, int64_t from, int64_t to) {
  for (Part& part : score.parts) {
    std::erase_if(part.notes, [&](const Note& note) { return note.tick >= from && note.tick < to; });
    for (Note& note : part.notes) {
      if (note.tick < from && note.tick + note.duration > from) note.duration = from - note.tick;
    }
  }
}

}  // namespace velmora::midi_gen
