// 5x_days: light everyday comedy, G major. Staccato woodwinds over an oom-pah of bassoon
// and pizzicato strings; the tune trips over a chromatic step and a borrowed minor chord.
#include "pieces.h"

namespace velmora::midigen {

namespace {

constexpr std::string_view kThemeOpening =
    "D5:2 r:2 B4:2 r:2 G4:2 A4:2 B4:2 D5:2 | E5:2 r:2 G5:2 r:2 E5:2 D5:2 B4:4 | "
    "C5:2 E5:2 A5:2 E5:2 F#5:2 E5:2 D5:2 C5:2 | B4:2 r:2 D5:2 r:2 >G5:4 r:4 | "
    "E5:2 r:2 G5:2 r:2 E5:2 F5:1 F#5:1 G5:4 | Eb5:2 r:2 G5:2 r:2 Eb5:2 D5:2 C5:4 |";
constexpr std::string_view kThemeRunOn = "B4:2 D5:2 G5:2 D5:2 G#5:2 E5:2 D5:2 B4:2 | A5:2 G5:2 F#5:2 E5:2 D5:2 C5:2 B4:2 A4:2 |";
constexpr std::string_view kThemeCloses = "B4:2 D5:2 G5:2 B5:2 A5:2 F#5:2 D5:2 C5:2 | B4:2 r:2 G4:2 r:2 >G5:2 r:6 |";
constexpr std::string_view kMiddle =
    "G5:4 E5:2 C5:2 r:4 C5:2 D5:2 | E5:4 D5:2 C5:2 G4:4 r:4 | D5:4 B4:2 G4:2 r:4 G4:2 A4:2 | B4:4 A4:2 G4:2 D5:4 r:4 | "
    "C5:2 r:2 E5:2 r:2 A5:4 G5:2 E5:2 | F#5:2 r:2 A5:2 r:2 >C6:4 A5:2 F#5:2 | G5:2 F#5:2 G5:2 A5:2 B5:4 G5:4 | "
    "A5:2 r:2 F#5:2 r:2 D5:2 r:2 C5:2 r:2 |";
// The xylophone answers in the gaps the oboe leaves.
constexpr std::string_view kAnswers =
    "r:8 C6:1 B5:1 C6:2 r:4 | r:12 G5:1 A5:1 G5:2 | r:8 B5:1 A5:1 B5:2 r:4 | r:12 D6:1 C6:1 B5:2 |";
constexpr std::string_view kTag = "E5:2 G5:2 C6:2 r:2 D5:2 F#5:2 A5:2 C6:2 | >B5:2 r:6 >G4:2 r:6 |";
constexpr std::string_view kThemeChords = "G | Em | Am D7 | G | C | Cm |";

}  // namespace

Score Compose5xDays() {
  Score s;
  s.title = "5x_days";
  s.beatsPerBar = 4;
  s.keySharps = 1;
  s.seed = 0x35786461;
  s.loudness = 1.14;
  s.tempos = {{0, 120.0}};

  // Form: intro 0-1, A 2-9, A 10-17 (closing), B 18-25, A 26-33, tag 34-35.
  constexpr int kIntro = 0, kA1 = 2, kA2 = 10, kB = 18, kA3 = 26, kTagBar = 34, kEnd = 36;
  s.lengthTicks = s.Bar(kEnd);
  s.Section(kIntro, "Intro");
  s.Section(kA1, "A");
  s.Section(kA2, "A2");
  s.Section(kB, "B");
  s.Section(kA3, "A3");
  s.Section(kTagBar, "Tag");
  s.Dynamic(kIntro, 0.84);
  s.Dynamic(kA1, 0.9);
  s.Dynamic(kA2, 0.95);
  s.Dynamic(kB, 0.84);
  s.Dynamic(kB + 7, 1.0);
  s.Dynamic(kA3, 1.0);
  s.Dynamic(kEnd, 0.86);

  std::vector<Chord> chords;
  AppendProgression(chords, s, kIntro, "G | D7 |");
  AppendProgression(chords, s, kA1, std::string(kThemeChords) + "G/D E7 | Am7 D7 |");
  AppendProgression(chords, s, kA2, std::string(kThemeChords) + "G/D D7 | G |");
  AppendProgression(chords, s, kB, "C | C | G | G | Am | D7 | G | D7 |");
  AppendProgression(chords, s, kA3, std::string(kThemeChords) + "G/D D7 | G |");
  AppendProgression(chords, s, kTagBar, "C D7 | G |");
  auto bars = [&](int from, int to) { return Slice(chords, s.Bar(from), s.Bar(to)); };

  Part& clarinet = s.AddPart("Clarinet", 0, 71, 100, 58, 40);
  Part& flute = s.AddPart("Flute", 1, 73, 96, 72, 40);
  Part& oboe = s.AddPart("Oboe", 2, 68, 96, 70, 40);
  Part& xylophone = s.AddPart("Xylophone", 3, 13, 84, 88, 40);
  Part& pizzicato = s.AddPart("Pizzicato", 4, 45, 92, 40, 35);
  Part& bassoon = s.AddPart("Bassoon", 5, 70, 96, 60, 30);
  Part& bass = s.AddPart("Pizz Bass", 6, 45, 84, 64, 25);
  Part& drums = s.AddPart("Drums", kDrumChannel, 0, 82, 64, 30);

  constexpr double kStaccato = 0.5;
  AddMelody(clarinet, s, s.Bar(kA1), std::string(kThemeOpening) + std::string(kThemeRunOn), {86, kStaccato, 0});
  AddMelody(clarinet, s, s.Bar(kA2), std::string(kThemeOpening) + std::string(kThemeCloses), {84, kStaccato, 0});
  AddMelody(xylophone, s, s.Bar(kA2), std::string(kThemeOpening) + std::string(kThemeCloses), {62, 0.4, 12});
  AddMelody(oboe, s, s.Bar(kB), kMiddle, {84, 0.6, 0});
  AddMelody(xylophone, s, s.Bar(kB), kAnswers, {74, 0.5, 0});
  AddMelody(bassoon, s, s.Bar(kB + 4), "r:12 A3:1 B3:1 C4:2 | r:16 | r:12 B3:1 C4:1 D4:2 | r:16 |", {82, 0.5, 0});
  AddMelody(flute, s, s.Bar(kA3), std::string(kThemeOpening) + std::string(kThemeCloses), {86, kStaccato, 0});
  AddMelody(clarinet, s, s.Bar(kA3), std::string(kThemeOpening) + std::string(kThemeCloses), {76, kStaccato, -12});
  AddMelody(flute, s, s.Bar(kTagBar), kTag, {90, kStaccato, 0});
  AddMelody(xylophone, s, s.Bar(kTagBar), kTag, {76, 0.4, 0});

  // Oom-pah: bassoon and pizzicato bass on the beats, pizzicato chords off them.
  Voicer pizzVoices(55, 72, 3);
  AddComp(pizzicato, s, bars(kIntro, kB), pizzVoices, ".x.x.x.x", kSixteenth * 2, 72, 0.5);
  AddComp(pizzicato, s, bars(kB, kA3), pizzVoices, ".x.xx..x", kSixteenth * 2, 72, 0.5);
  AddComp(pizzicato, s, bars(kA3, kTagBar), pizzVoices, ".x.x.x.x", kSixteenth * 2, 74, 0.5);
  AddComp(pizzicato, s, bars(kTagBar, kTagBar + 1), pizzVoices, ".x.x.x.x", kSixteenth * 2, 74, 0.5);
  AddComp(pizzicato, s, bars(kTagBar + 1, kEnd), pizzVoices, "X...X...", kSixteenth * 2, 74, 0.4);
  AddBassLine(bassoon, s, bars(kIntro, kB), "R.5.R.5.", kSixteenth * 2, 43, 80, 0.45);
  AddBassLine(bassoon, s, bars(kB, kB + 4), "R.5.R.5A", kSixteenth * 2, 43, 78, 0.45);
  AddBassLine(bassoon, s, bars(kA3, kTagBar + 1), "R.5.R.5.", kSixteenth * 2, 43, 82, 0.45);
  AddBassLine(bassoon, s, bars(kTagBar + 1, kEnd), "R...R...", kSixteenth * 2, 43, 86, 0.4);
  AddBassLine(bass, s, bars(kIntro, kTagBar + 1), "R.b.", kSixteenth * 4, 38, 78, 0.4);
  AddBassLine(bass, s, bars(kTagBar + 1, kEnd), "R.R.", kSixteenth * 4, 38, 82, 0.4);

  // Light kit: side stick and brushed hats, wood blocks in the middle section.
  AddDrums(drums, s, kIntro, 2, {"36:x.......x.......", "37:....x.......x...", "76:x.......x......."}, 62);
  for (int section : {kA1, kA2, kA3}) {
    AddDrums(drums, s, section, 7, {"36:x.......x.......", "37:....x.......x...", "42:..x...x...x...x."}, 66);
    AddDrums(drums, s, section + 7, 1, {"36:x.......x.......", "37:....x...x.x.xxxx", "42:..x...x........."}, 66);
    AddDrums(drums, s, section, 1, {"81:x..............."}, 60);
  }
  AddDrums(drums, s, kB, 7, {"36:x.......x.......", "76:x.x.....x.x.....", "77:....x.......x...", "42:..o...o...o...o."}, 64);
  AddDrums(drums, s, kB + 7, 1, {"36:x.......x.......", "76:x.x.x.x.........", "77:........x.x.xxxx"}, 66);
  AddDrums(drums, s, kTagBar, 1, {"36:x.......x.......", "37:....x.......x...", "42:..x...x...x...x."}, 66);
  AddDrums(drums, s, kTagBar + 1, 1, {"36:X.......X.......", "49:X...............", "81:........x......."}, 70);
  return s;
}

}  // namespace velmora::midigen
