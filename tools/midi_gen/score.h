// A small composition toolkit: a score of instrument parts, hand-written melodies in a
// compact note text, chord progressions with voice-led voicings, bass lines, arpeggios,
// chord stabs and drum patterns, and the deterministic humanising that finishes a score.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::midi_gen {

inline constexpr int kTicksPerQuarter = 480;
inline constexpr int64_t kSixteenth = kTicksPerQuarter / 4;
inline constexpr int kDrumChannel = 9;

struct Note {
  int64_t tick = 0;
  int64_t duration = 0;
  int pitch = 60;
  int velocity = 80;
};

struct Controller {
  int64_t tick = 0;
  int number = 0;
  int value = 0;
};

struct Part {
  std::string name;
  int channel = 0;
  int program = 0;
  int volume = 100;
  int pan = 64;
  int reverb = 40;
  int jitter = 4;  // spread of the humanised velocity, either side
  std::vector<Note> notes;
  std::vector<Controller> controllers;
};

struct TempoChange {
  int64_t tick = 0;
  double bpm = 120.0;
};

struct Marker {
  int64_t tick = 0;
  std::string text;
};

// A change of key signature, where the music modulates.
struct KeyChange {
  int64_t tick = 0;
  int sharps = 0;
  bool minor = false;
};

// A point of the overall loudness curve; levels between points are interpolated.
struct DynamicPoint {
  int64_t tick = 0;
  double level = 1.0;
};

struct Score {
  std::string title;
  int beatsPerBar = 4;
  int keySharps = 0;  // key signature: sharps positive, flats negative
  bool minor = false;
  uint64_t seed = 1;
  int64_t lengthTicks = 0;
  std::vector<TempoChange> tempos;
  std::vector<Marker> markers;  // section names, short lowercase words, as the staging sheet shows them
  std::vector<KeyChange> keyChanges;
  std::vector<DynamicPoint> dynamics;
  double loudness = 1.0;   // scales the whole loudness curve: how hard the band plays throughout
  std::deque<Part> parts;  // a deque, so references from AddPart stay valid

  int64_t BarTicks() const { return int64_t{beatsPerBar} * kTicksPerQuarter; }
  int64_t Bar(int bar) const { return bar * BarTicks(); }
  Part& AddPart(std::string name, int channel, int program, int volume, int pan, int reverb);
  void Section(int bar, std::string text) { markers.push_back({Bar(bar), std::move(text)}); }
  void Key(int bar, int sharps, bool isMinor) { keyChanges.push_back({Bar(bar), sharps, isMinor}); }
  void Dynamic(int bar, double level) { dynamics.push_back({Bar(bar), level}); }
};

// "C4" is middle C (60); sharps with '#', flats with 'b'.
int NoteNumber(std::string_view name);

// Melody text: tokens "pitch:sixteenths" or "r:sixteenths" separated by blanks; '|' marks a
// bar line, and every bar must add up to barSixteenths (a slip in hand-written music shows
// up at once). A '>' before a pitch accents the note.
struct MelodyNote {
  int64_t tick = 0;
  int64_t duration = 0;
  int pitch = 0;
  bool accent = false;
};
std::vector<MelodyNote> ParseMelody(std::string_view text, int barSixteenths);

struct MelodyStyle {
  int velocity = 80;
  double gate = 0.92;  // sounding fraction of each written length
  int transpose = 0;
};
// Lays a melody from startTick with velocities shaped by metre and contour.
void AddMelody(Part& part, const Score& score, int64_t startTick, std::string_view text, const MelodyStyle& style);

struct Chord {
  int64_t tick = 0;
  int64_t duration = 0;
  int root = 0;  // pitch classes
  int bass = 0;
  std::vector<int> intervals;  // above the root, may pass the octave
};

// Progression text: chord symbols ("D", "F#m", "A7", "Bm7b5", "C/E", "E7sus4") with bars
// separated by '|'; a ":sixteenths" suffix fixes one chord's length, the others in the bar
// share what is left evenly.
std::vector<Chord> ParseProgression(std::string_view text, int64_t startTick, int64_t barTicks);

// Appends a progression that starts at the given bar of the score.
void AppendProgression(std::vector<Chord>& chords, const Score& score, int bar, std::string_view text);

// Chooses each chord's voicing close to the previous one, so inner voices move by step.
class Voicer {
 public:
  Voicer(int low, int high, int voices) : low_(low), high_(high), voices_(voices) {}
  std::vector<int> Next(const Chord& chord);

 private:
  int low_;
  int high_;
  int voices_;
  std::vector<int> previous_;
};

// Bass pitch of each chord, octave chosen nearest the previous within [low, low + 16].
std::vector<int> BassPitches(const std::vector<Chord>& chords, int low);

// Chords that sound inside [from, to), clipped to it.
std::vector<Chord> Slice(const std::vector<Chord>& chords, int64_t from, int64_t to);

// Bass line from a pattern repeated every bar, one character per step of stepTicks:
// 'R' chord bass, '5' fifth above it, '8' octave, '3' third, 'b' fifth below, 'A' chromatic
// approach to the next chord's bass, '-' holds the previous note, '.' rests.
void AddBassLine(Part& part, const Score& score, const std::vector<Chord>& chords, std::string_view pattern,
                 int64_t stepTicks, int low, int velocity, double gate);

// Broken chords: 'B' is the bass note an octave under the voicing, '0'..'4' voicing notes
// from the bottom, '-' holds, '.' rests. With ring set, notes sound to the chord's end, as
// under a sustain pedal.
void AddArpeggio(Part& part, const Score& score, const std::vector<Chord>& chords, Voicer& voicer,
                 std::string_view pattern, int64_t stepTicks, int bassLow, int velocity, bool ring);

// Chord stabs: 'x' plays the voicing, 'X' plays it accented, '-' holds, '.' rests.
void AddComp(Part& part, const Score& score, const std::vector<Chord>& chords, Voicer& voicer, std::string_view pattern,
             int64_t stepTicks, int velocity, double gate);

// A chord spread from the bottom up, one note every spreadTicks, all held until endTick:
// how a last chord is played on a harp, a guitar or a piano with the pedal down.
void AddRolledChord(Part& part, int64_t tick, std::string_view pitches, int64_t spreadTicks, int64_t endTick,
                    int velocity);

// Sustained chords, one voicing per chord.
void AddPad(Part& part, const std::vector<Chord>& chords, Voicer& voicer, int velocity);

// One drum voice per line: "key:pattern" where each character is a step of the bar,
// 'X' accent, 'x' normal, 'o' ghost, '.' nothing.
void AddDrums(Part& part, const Score& score, int fromBar, int bars, const std::vector<std::string_view>& lines,
              int velocity);

// Expression (CC 11) moving linearly between two values, one step per eighth note.
void AddSwell(Part& part, int64_t from, int64_t to, int fromValue, int toValue);

// A rest for the whole band over [from, to): notes starting there go, notes sounding into
// it stop at its start.
void RestAll(Score& score, int64_t from, int64_t to);

// Applies the loudness curve and velocity jitter, resolves same-key overlaps and clips
// everything to the score's length.
void Finalise(Score& score);

// The whole score as a format 1 Standard MIDI File.
std::vector<uint8_t> Render(const Score& score);

}  // namespace velmora::midi_gen
