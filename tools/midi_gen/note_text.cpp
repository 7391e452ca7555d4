// Note text: the melodies, chord progressions and note names the pieces are
// written in, read into notes and chords.
#include "note_text.h"

#include <map>
#include <stdexcept>
#include <string>

namespace velmora::midi_gen {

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

namespace {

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

}  // namespace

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

}  // namespace velmora::midi_gen
