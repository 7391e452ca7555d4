#include "score.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "smf.h"

namespace velmora::midigen {

namespace {

std::vector<std::string_view> SplitBlanks(std::string_view text) {
  std::vector<std::string_view> tokens;
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\n' || text[pos] == '\t')) {
      ++pos;
    }
    size_t end = pos;
    if (end < text.size() && text[end] == '|') {
      ++end;  // a bar line is a token of its own, blanks or not
    } else {
      while (end < text.size() && text[end] != ' ' && text[end] != '\n' && text[end] != '\t' && text[end] != '|') {
        ++end;
      }
    }
    if (end > pos) {
      tokens.push_back(text.substr(pos, end - pos));
    }
    pos = end;
  }
  return tokens;
}

int ParseInt(std::string_view text, std::string_view context) {
  if (text.empty()) {
    throw std::runtime_error("missing number in '" + std::string(context) + "'");
  }
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') {
      throw std::runtime_error("bad number in '" + std::string(context) + "'");
    }
    value = value * 10 + (c - '0');
  }
  return value;
}

int PitchClass(std::string_view name, size_t& used) {
  static constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.empty() || name[0] < 'A' || name[0] > 'G') {
    throw std::runtime_error("bad note name '" + std::string(name) + "'");
  }
  int pc = kLetters[name[0] - 'A'];
  used = 1;
  if (name.size() > 1 && name[1] == '#') {
    ++pc;
    used = 2;
  } else if (name.size() > 1 && name[1] == 'b') {
    --pc;
    used = 2;
  }
  return (pc + 12) % 12;
}

// splitmix64: a stateless hash so every humanised value depends only on where it falls.
uint64_t Mix(uint64_t value) {
  value += 0x9E3779B97F4A7C15ull;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
  return value ^ (value >> 31);
}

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

int Clamp(int value, int low, int high) { return std::max(low, std::min(high, value)); }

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

int NoteNumber(std::string_view name) {
  size_t used = 0;
  int letterPc = PitchClass(name.substr(0, 1), used);
  int accidental = name.size() > 1 && name[1] == '#' ? 1 : name.size() > 1 && name[1] == 'b' ? -1 : 0;
  std::string_view octaveText = name.substr(accidental != 0 ? 2 : 1);
  int octave = ParseInt(octaveText, name);
  // The letter names the octave, so "Cb4" is the B just under middle C.
  int pitch = (octave + 1) * 12 + letterPc + accidental;
  if (pitch < 0 || pitch > 127) {
    throw std::runtime_error("note out of range '" + std::string(name) + "'");
  }
  return pitch;
}

std::vector<MelodyNote> ParseMelody(std::string_view text, int barSixteenths) {
  std::vector<MelodyNote> notes;
  int64_t position = 0;
  int64_t barStart = 0;
  int bar = 1;
  for (std::string_view token : SplitBlanks(text)) {
    if (token == "|") {
      if (position - barStart != barSixteenths) {
        throw std::runtime_error("bar " + std::to_string(bar) + " of '" + std::string(text.substr(0, 40)) +
                                 "...' has " + std::to_string(position - barStart) + " sixteenths");
      }
      barStart = position;
      ++bar;
      continue;
    }
    size_t colon = token.find(':');
    if (colon == std::string_view::npos) {
      throw std::runtime_error("melody token without length '" + std::string(token) + "'");
    }
    std::string_view name = token.substr(0, colon);
    int length = ParseInt(token.substr(colon + 1), token);
    bool accent = !name.empty() && name[0] == '>';
    if (accent) {
      name.remove_prefix(1);
    }
    if (name != "r") {
      notes.push_back({position * kSixteenth, length * kSixteenth, NoteNumber(name), accent});
    }
    position += length;
  }
  if (position != barStart && position - barStart != barSixteenths) {
    throw std::runtime_error("last bar of '" + std::string(text.substr(0, 40)) + "...' has " +
                             std::to_string(position - barStart) + " sixteenths");
  }
  return notes;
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

std::vector<Chord> ParseProgression(std::string_view text, int64_t startTick, int64_t barTicks) {
  static const std::map<std::string, std::vector<int>, std::less<>> kQualities = {
      {"", {0, 4, 7}},           {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},
      {"maj7", {0, 4, 7, 11}},   {"m7", {0, 3, 7, 10}},    {"m7b5", {0, 3, 6, 10}},
      {"dim", {0, 3, 6}},        {"dim7", {0, 3, 6, 9}},   {"sus4", {0, 5, 7}},
      {"sus2", {0, 2, 7}},       {"7sus4", {0, 5, 7, 10}}, {"6", {0, 4, 7, 9}},
      {"m6", {0, 3, 7, 9}},      {"add9", {0, 4, 7, 14}},  {"madd9", {0, 3, 7, 14}},
      {"9", {0, 4, 7, 10, 14}},  {"aug", {0, 4, 8}},       {"maj9", {0, 4, 7, 11, 14}},
      {"m9", {0, 3, 7, 10, 14}},
  };
  std::vector<Chord> chords;
  std::vector<std::string_view> bar;
  int64_t barStart = startTick;
  auto flush = [&]() {
    if (bar.empty()) {
      return;
    }
    int64_t fixed = 0;
    int flexible = 0;
    std::vector<int64_t> lengths;
    for (std::string_view token : bar) {
      size_t colon = token.find(':');
      if (colon == std::string_view::npos) {
        lengths.push_back(-1);
        ++flexible;
      } else {
        lengths.push_back(ParseInt(token.substr(colon + 1), token) * kSixteenth);
        fixed += lengths.back();
      }
    }
    int64_t share = flexible > 0 ? (barTicks - fixed) / flexible : 0;
    if (fixed + share * flexible != barTicks) {
      throw std::runtime_error("progression bar does not fill its bar near '" + std::string(bar.front()) + "'");
    }
    int64_t tick = barStart;
    for (size_t i = 0; i < bar.size(); ++i) {
      std::string_view symbol = bar[i].substr(0, bar[i].find(':'));
      Chord chord;
      chord.tick = tick;
      chord.duration = lengths[i] < 0 ? share : lengths[i];
      size_t used = 0;
      chord.root = PitchClass(symbol, used);
      chord.bass = chord.root;
      std::string_view rest = symbol.substr(used);
      size_t slash = rest.find('/');
      if (slash != std::string_view::npos) {
        size_t bassUsed = 0;
        chord.bass = PitchClass(rest.substr(slash + 1), bassUsed);
        rest = rest.substr(0, slash);
      }
      auto quality = kQualities.find(rest);
      if (quality == kQualities.end()) {
        throw std::runtime_error("unknown chord '" + std::string(symbol) + "'");
      }
      chord.intervals = quality->second;
      chords.push_back(chord);
      tick += chord.duration;
    }
    barStart += barTicks;
    bar.clear();
  };
  for (std::string_view token : SplitBlanks(text)) {
    if (token == "|") {
      flush();
    } else {
      bar.push_back(token);
    }
  }
  flush();
  return chords;
}

void AppendProgression(std::vector<Chord>& chords, const Score& score, int bar, std::string_view text) {
  std::vector<Chord> more = ParseProgression(text, score.Bar(bar), score.BarTicks());
  chords.insert(chords.end(), more.begin(), more.end());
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
    part.controllers.push_back({tick, 11, Clamp(value, 0, 127)});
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

namespace {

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
      note.velocity = Clamp(static_cast<int>(std::lround(note.velocity * level)) + jitter, 1, 127);
      note.pitch = Clamp(note.pitch, 0, 127);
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
    track.Channel(0, EventOrder::kSetup, static_cast<uint8_t>(0xB0 | channel), 0, 0);
    track.Channel(0, EventOrder::kSetup, static_cast<uint8_t>(0xC0 | channel), static_cast<uint8_t>(part.program));
    track.Channel(0, EventOrder::kSetup, static_cast<uint8_t>(0xB0 | channel), 7, static_cast<uint8_t>(part.volume));
    track.Channel(0, EventOrder::kSetup, static_cast<uint8_t>(0xB0 | channel), 10, static_cast<uint8_t>(part.pan));
    track.Channel(0, EventOrder::kSetup, static_cast<uint8_t>(0xB0 | channel), 91, static_cast<uint8_t>(part.reverb));
    // Expression starts full on every pass, so a restarted piece never inherits a fade.
    bool swellAtStart = std::any_of(part.controllers.begin(), part.controllers.end(),
                                    [](const Controller& c) { return c.tick == 0 && c.number == 11; });
    if (!swellAtStart) {
      track.Channel(0, EventOrder::kSetup, static_cast<uint8_t>(0xB0 | channel), 11, 127);
    }
    for (const Controller& controller : part.controllers) {
      if (controller.tick < score.lengthTicks) {
        track.Channel(controller.tick, EventOrder::kSetup, static_cast<uint8_t>(0xB0 | channel),
                      static_cast<uint8_t>(controller.number), static_cast<uint8_t>(controller.value));
      }
    }
    for (const Note& note : part.notes) {
      track.Channel(note.tick, EventOrder::kNoteOn, static_cast<uint8_t>(0x90 | channel),
                    static_cast<uint8_t>(note.pitch), static_cast<uint8_t>(note.velocity));
      track.Channel(note.tick + note.duration, EventOrder::kNoteOff, static_cast<uint8_t>(0x80 | channel),
                    static_cast<uint8_t>(note.pitch), 64);
    }
    tracks.push_back(track.Finish(score.lengthTicks));
  }
  return BuildFile(kTicksPerQuarter, tracks);
}

}  // namespace velmora::midigen
