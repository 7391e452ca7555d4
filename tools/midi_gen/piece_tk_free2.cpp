// tk_free2: a memory, A minor and slow. The tune is made of sighs (a leaning note falling
// a step to rest) over a bass that walks down stepwise. The piano remembers it, the oboe
// answers, a music box recalls a brighter day in C, the cello sings the tune in D minor,
// and the oboe has it last; the piano alone slows to a close on an A major chord.
#include "pieces.h"

namespace velmora::midi_gen {

namespace {

constexpr std::string_view kTheme =
    "A4:4 C5:4 E5:6 D5:2 | C5:8 B4:8 | A4:4 C5:4 F5:6 E5:2 | D5:8 C5:8 | "
    "F5:4 D5:2 E5:2 A5:6 G5:2 | F5:8 E5:8 | F5:4 D5:2 B4:2 G#4:4 B4:4 | B4:6 A4:10 |";
constexpr std::string_view kMemory =
    "C5:4 F5:4 A5:6 G5:2 | A5:6 G5:6 D5:4 | E5:4 G5:4 B5:6 A5:2 | B5:6 A5:6 E5:4 | "
    "F5:6 E5:2 D5:4 A4:4 | B4:4 D5:4 G5:4 F5:4 | E5:6 D5:2 C5:4 A4:4 | A4:8 G#4:8 |";
// The brighter day, on a music box.
constexpr std::string_view kBrightDay =
    "E5:4 G5:4 C6:6 B5:2 | B5:4 D6:4 G5:8 | A5:4 C6:4 E6:6 D6:2 | B5:8 G5:8 | "
    "A5:4 C6:4 F6:6 E6:2 | E6:4 D6:2 C6:2 G5:8 | F5:4 A5:4 G5:4 B5:4 | C6:12 r:4 |";
constexpr std::string_view kOboeAside = "r:16 | r:8 A5:4 G5:4 | F5:16 | r:16 | r:16 | r:8 G5:4 F5:4 | E5:16 | r:16 |";
constexpr std::string_view kCoda = "F5:8 E5:8 | C5:6 B4:2 A4:8 | D5:8 B4:8 |";
constexpr std::string_view kThemeChords = "Am | Em/G | F | C/E | Dm7 | Am/C | Bm7b5 E7 | Am |";

}  // namespace

Score ComposeTkFree2() {
  Score s;
  s.title = "tk_free2";
  s.beatsPerBar = 4;
  s.keySharps = 0;
  s.minor = true;
  s.seed = 0x746B6672;
  s.loudness = 1.22;

  // Form: intro 0-1, A 2-9 (piano), B 10-17 (oboe), A' 18-25 (strings), C 26-33 (music box,
  // C major), D 34-41 (cello, the tune in D minor), A'' 42-49 (oboe), coda 50-53 slowing to
  // the last chord, which rings on into the file's end.
  constexpr int kIntro = 0, kA = 2, kB = 10, kA2 = 18, kC = 26, kD = 34, kA3 = 42, kCodaBar = 50, kLast = 53,
                kRing = 54;
  s.tempos = {{0, 70.0}, {s.Bar(kCodaBar), 64.0}, {s.Bar(kCodaBar + 2), 56.0}, {s.Bar(kLast), 50.0}};
  s.lengthTicks = s.Bar(kRing) + 2 * kTicksPerQuarter;
  s.Section(kIntro, "intro");
  s.Section(kA, "memory");
  s.Section(kB, "oboe");
  s.Section(kA2, "memory-strings");
  s.Section(kC, "brighter-day");
  s.Key(kC, 0, false);
  s.Section(kD, "cello");
  s.Key(kD, -1, true);
  s.Section(kA3, "oboe-last");
  s.Key(kA3, 0, true);
  s.Section(kCodaBar, "coda");
  s.Dynamic(kIntro, 0.94);
  s.Dynamic(kA, 1.02);
  s.Dynamic(kB, 1.06);
  s.Dynamic(kB + 5, 1.2);
  s.Dynamic(kA2, 1.08);
  s.Dynamic(kA2 + 6, 1.14);
  s.Dynamic(kC, 0.98);
  s.Dynamic(kD, 1.04);
  s.Dynamic(kD + 5, 1.18);
  s.Dynamic(kA3, 1.06);
  s.Dynamic(kCodaBar, 0.98);
  s.Dynamic(kRing, 0.8);

  std::vector<Chord> chords;
  AppendProgression(chords, s, kIntro, "Am | Fmaj7 |");
  AppendProgression(chords, s, kA, kThemeChords);
  AppendProgression(chords, s, kB, "F | G | Em7 | Am | Dm7 | G7 | Cmaj7 F | E7sus4 E7 |");
  AppendProgression(chords, s, kA2, "Am | Em/G | F | C/E | Dm7 | Am/C | Bm7b5 E7 | Am G7 |");
  AppendProgression(chords, s, kC, "C | G/B | Am | Em/G | F | C/E | Dm7 G7 | C A7 |");
  AppendProgression(chords, s, kD, "Dm | Am/C | Bb | F/A | Gm7 | Dm/F | Em7b5 A7 | Dm E7 |");
  AppendProgression(chords, s, kA3, kThemeChords);
  AppendProgression(chords, s, kCodaBar, "Dm7 | Am | Dm7 E7 | A | A |");
  auto bars = [&](int from, int to) { return Slice(chords, s.Bar(from), s.Bar(to)); };

  Part& piano = s.AddPart("Piano", 0, 0, 118, 58, 60);
  Part& oboe = s.AddPart("Oboe", 1, 68, 100, 74, 65);
  Part& strings = s.AddPart("Strings", 2, 48, 98, 70, 70);
  Part& pad = s.AddPart("Slow Strings", 3, 49, 92, 64, 80);
  Part& cello = s.AddPart("Cello", 4, 42, 104, 46, 60);
  Part& musicBox = s.AddPart("Music Box", 5, 10, 92, 84, 75);

  AddMelody(piano, s, s.Bar(kA), kTheme, {68, 1.0, 0});
  AddMelody(oboe, s, s.Bar(kB), kMemory, {72, 0.97, 0});
  // The return: strings carry the tune, the piano rings it an octave above like a music box.
  AddMelody(strings, s, s.Bar(kA2), kTheme, {70, 1.0, 0});
  AddMelody(piano, s, s.Bar(kA2), kTheme, {54, 0.9, 12});
  AddMelody(musicBox, s, s.Bar(kC), kBrightDay, {74, 0.9, 0});
  AddMelody(cello, s, s.Bar(kD), kTheme, {80, 1.0, -7});
  AddMelody(oboe, s, s.Bar(kD), kOboeAside, {62, 0.97, 0});
  AddMelody(oboe, s, s.Bar(kA3), kTheme, {74, 0.97, 0});
  AddMelody(musicBox, s, s.Bar(kA3 + 4), "r:16 | r:8 A6:4 G6:4 | F6:8 E6:8 | r:16 |", {52, 0.9, 0});
  AddMelody(piano, s, s.Bar(kCodaBar), kCoda, {60, 1.0, 0});
  // The last chord, rolled, with the major third the tune never had.
  AddRolledChord(piano, s.Bar(kLast), "A2 E3 A3 C#4 E4 A4", kSixteenth / 2, s.Bar(kRing), 62);

  Voicer arpVoices(52, 67, 3);
  AddArpeggio(piano, s, bars(kIntro, kC), arpVoices, "B0121021", kSixteenth * 2, 36, 46, true);
  AddArpeggio(piano, s, bars(kC, kD), arpVoices, "B0.1.2.1", kSixteenth * 2, 36, 42, true);
  AddArpeggio(piano, s, bars(kD, kCodaBar), arpVoices, "B0121021", kSixteenth * 2, 36, 46, true);
  AddArpeggio(piano, s, bars(kCodaBar, kLast), arpVoices, "B012-1--", kSixteenth * 2, 36, 44, true);

  Voicer padVoices(52, 72, 4);
  AddPad(pad, bars(kA, kCodaBar + 2), padVoices, 50);
  AddSwell(pad, s.Bar(kA), s.Bar(kB), 60, 80);
  AddSwell(pad, s.Bar(kB), s.Bar(kB + 5), 80, 118);
  AddSwell(pad, s.Bar(kB + 5), s.Bar(kA2), 118, 90);
  AddSwell(pad, s.Bar(kA2), s.Bar(kC), 90, 70);
  AddSwell(pad, s.Bar(kC), s.Bar(kD), 60, 70);
  AddSwell(pad, s.Bar(kD), s.Bar(kD + 5), 80, 112);
  AddSwell(pad, s.Bar(kD + 5), s.Bar(kA3), 112, 90);
  AddSwell(pad, s.Bar(kA3), s.Bar(kCodaBar + 2), 90, 50);
  AddSwell(oboe, s.Bar(kB), s.Bar(kB + 5), 96, 122);
  AddSwell(oboe, s.Bar(kB + 5), s.Bar(kA2), 122, 100);

  AddBassLine(cello, s, bars(kA, kD), "R-------", kSixteenth * 2, 35, 58, 0.98);
  AddBassLine(cello, s, bars(kA3, kCodaBar + 2), "R-------", kSixteenth * 2, 35, 58, 0.98);
  // Under the cello's own song, the bass goes to the strings' low voice.
  AddBassLine(strings, s, bars(kD, kA3), "R-------", kSixteenth * 2, 35, 54, 0.98);
  return s;
}

}  // namespace velmora::midi_gen
