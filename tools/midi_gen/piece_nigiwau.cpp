// nigiwau: the town's bustling theme, D major. It opens the game and loops, so the last
// bar is a dominant turnaround that falls straight back into the first bar.
#include "pieces.h"

namespace velmora::midigen {

namespace {

constexpr std::string_view kThemeOpening =
    "A4:2 D5:2 F#5:2 A5:4 F#5:2 E5:2 D5:2 | E5:4 C#5:2 A4:2 B4:2 C#5:2 E5:4 | "
    "D5:2 F#5:2 B5:4 A5:2 F#5:2 D5:2 F#5:2 | C#5:4 E5:2 F#5:2 E5:4 C#5:4 | "
    "B4:2 D5:2 G5:4 D5:2 G5:2 A5:2 B5:2 | A5:4 F#5:2 D5:2 F#5:2 A5:2 >D6:4 |";
// Two endings of the theme: one that runs on into the repeat, one that closes.
constexpr std::string_view kThemeRunOn = "B5:2 A5:2 G5:2 E5:2 C#5:2 E5:2 G5:2 A5:2 | D5:6 F#5:2 E5:2 D5:2 C#5:2 B4:2 |";
constexpr std::string_view kThemeToBridge = "G5:4 E5:2 D5:2 E5:4 C#5:4 | D5:8 r:2 A4:2 B4:2 C#5:2 |";
constexpr std::string_view kThemeToTurn = "G5:4 E5:2 D5:2 E5:4 C#5:4 | D5:4 r:2 A4:2 D5:2 E5:2 F#5:2 G5:2 |";
constexpr std::string_view kBridge =
    "D5:3 E5:3 G5:6 E5:2 D5:2 | C#5:3 E5:3 A5:6 G5:2 E5:2 | F#5:4 E5:2 C#5:2 A4:4 C#5:4 | D5:6 C#5:2 B4:8 | "
    "G5:3 F#5:3 E5:2 B4:4 E5:4 | C#5:3 D5:3 E5:2 >A5:8 | F#5:4 D5:4 B5:4 G5:4 | A5:4 G5:2 F#5:2 E5:4 C#5:4 |";
constexpr std::string_view kTurnaround =
    "G5:3 F#5:3 E5:2 B4:4 D5:4 | C#5:3 E5:3 A5:2 G5:4 E5:4 | D5:3 B4:3 G4:2 B4:2 D5:2 G5:4 | "
    "A5:4 G5:2 D5:2 E5:2 F#5:2 G5:2 C#5:2 |";
constexpr std::string_view kIntroRiff =
    "A5:2 F#5:2 D5:2 F#5:2 A5:2 r:2 A5:2 B5:2 | B5:2 G5:2 D5:2 G5:2 B5:2 r:2 B5:2 A5:2 | "
    "G5:2 E5:2 B4:2 E5:2 G5:2 r:2 G5:2 F#5:2 | E5:2 C#5:2 A4:2 C#5:2 E5:2 r:2 G5:2 A5:2 |";

constexpr std::string_view kThemeChords = "D | A/C# | Bm | F#m/A | G | D/F# | Em7 A7 | D |";

}  // namespace

Score ComposeNigiwau() {
  Score s;
  s.title = "nigiwau";
  s.beatsPerBar = 4;
  s.keySharps = 2;
  s.seed = 0x6E696769;
  s.tempos = {{0, 128.0}};

  // Form: intro 0-3, theme 4-11, theme again 12-19, bridge 20-27, theme 28-35, turnaround 36-39.
  constexpr int kIntro = 0, kA1 = 4, kA2 = 12, kB = 20, kA3 = 28, kTurn = 36, kEnd = 40;
  s.lengthTicks = s.Bar(kEnd);
  s.Section(kIntro, "Intro");
  s.Section(kA1, "A");
  s.Section(kA2, "A2");
  s.Section(kB, "B");
  s.Section(kA3, "A3");
  s.Section(kTurn, "Turnaround");
  s.Dynamic(kIntro, 0.88);
  s.Dynamic(kA1, 0.95);
  s.Dynamic(kA2, 1.0);
  s.Dynamic(kB, 0.9);
  s.Dynamic(kB + 7, 1.06);
  s.Dynamic(kA3, 1.08);
  s.Dynamic(kTurn, 1.0);
  s.Dynamic(kEnd, 1.02);

  std::vector<Chord> chords;
  auto progression = [&](int bar, std::string_view text) { AppendProgression(chords, s, bar, text); };
  progression(kIntro, "D | G | Em7 | A7 |");
  progression(kA1, kThemeChords);
  progression(kA2, kThemeChords);
  progression(kB, "G | A | F#m | Bm | Em | A | Bm G | Em7 A7 |");
  progression(kA3, kThemeChords);
  progression(kTurn, "Em7 | A7 | G | A7sus4 A7 |");
  auto bars = [&](int from, int to) { return Slice(chords, s.Bar(from), s.Bar(to)); };

  Part& flute = s.AddPart("Flute", 0, 73, 104, 70, 45);
  Part& clarinet = s.AddPart("Clarinet", 1, 71, 88, 52, 45);
  Part& trumpet = s.AddPart("Trumpet", 2, 56, 96, 80, 50);
  Part& glock = s.AddPart("Glockenspiel", 3, 9, 78, 90, 55);
  Part& piano = s.AddPart("Piano", 4, 0, 84, 44, 35);
  Part& strings = s.AddPart("Strings", 5, 48, 78, 64, 60);
  Part& bass = s.AddPart("Bass", 6, 33, 100, 64, 20);
  Part& drums = s.AddPart("Drums", kDrumChannel, 0, 92, 64, 35);

  // Melody: flute states the theme, clarinet joins an octave below for the repeat, the
  // trumpet sings the bridge, and everyone takes the last statement together.
  MelodyStyle lead{86, 0.88, 0};
  AddMelody(glock, s, s.Bar(kIntro), kIntroRiff, {70, 0.5, 0});
  AddMelody(flute, s, s.Bar(kA1), std::string(kThemeOpening) + std::string(kThemeRunOn), lead);
  AddMelody(flute, s, s.Bar(kA2), std::string(kThemeOpening) + std::string(kThemeToBridge), lead);
  AddMelody(clarinet, s, s.Bar(kA2), std::string(kThemeOpening) + std::string(kThemeToBridge), {78, 0.88, -12});
  AddMelody(trumpet, s, s.Bar(kB), kBridge, {84, 0.9, 0});
  AddMelody(flute, s, s.Bar(kB + 4), "r:16 | r:16 | r:8 D6:4 B5:4 | B5:4 D6:4 C#6:4 A5:4 |", {70, 0.85, 0});
  AddMelody(flute, s, s.Bar(kA3), std::string(kThemeOpening) + std::string(kThemeToTurn), lead);
  AddMelody(trumpet, s, s.Bar(kA3), std::string(kThemeOpening) + std::string(kThemeToTurn), {74, 0.85, -12});
  AddMelody(glock, s, s.Bar(kA3), std::string(kThemeOpening) + std::string(kThemeToTurn), {62, 0.4, 0});
  AddMelody(flute, s, s.Bar(kTurn), kTurnaround, lead);
  AddMelody(glock, s, s.Bar(kTurn), kTurnaround, {58, 0.4, 0});

  // Accompaniment: off-beat piano, strings under the bridge and the last statement.
  Voicer pianoVoices(58, 76, 3);
  AddComp(piano, s, bars(kIntro, kA1), pianoVoices, "X..x..x.", kSixteenth * 2, 70, 0.55);
  AddComp(piano, s, bars(kA1, kB), pianoVoices, ".x.x.x.x", kSixteenth * 2, 66, 0.5);
  AddComp(piano, s, bars(kB, kA3), pianoVoices, "X..x..x.", kSixteenth * 2, 68, 0.6);
  AddComp(piano, s, bars(kA3, kEnd), pianoVoices, ".x.x.xxx", kSixteenth * 2, 66, 0.5);
  Voicer stringVoices(55, 79, 4);
  AddPad(strings, bars(kA2, kEnd), stringVoices, 62);
  AddSwell(strings, s.Bar(kA2), s.Bar(kA2 + 8), 70, 95);
  AddSwell(strings, s.Bar(kB), s.Bar(kB + 8), 85, 120);
  AddSwell(strings, s.Bar(kA3), s.Bar(kEnd), 110, 110);

  AddBassLine(bass, s, bars(kIntro, kA1), "R--5R-5A", kSixteenth * 2, 33, 86, 0.85);
  AddBassLine(bass, s, bars(kA1, kB), "R-R5R-5A", kSixteenth * 2, 33, 86, 0.85);
  AddBassLine(bass, s, bars(kB, kA3), "R--R5-RA", kSixteenth * 2, 33, 86, 0.9);
  AddBassLine(bass, s, bars(kA3, kEnd), "R-R5R-5A", kSixteenth * 2, 33, 88, 0.85);

  // Drums: a light intro, the main groove, a looser bridge, fills into every section.
  constexpr std::string_view kKick = "36:X.....x.x.......";
  constexpr std::string_view kSnare = "38:....x.......x...";
  AddDrums(drums, s, kIntro, 3, {"36:x.......x.......", "42:x.o.x.o.x.o.x.o.", "54:....x.......x..."}, 68);
  AddDrums(drums, s, kIntro + 3, 1, {"36:x.......x.......", "42:x.o.x.o.x.o.....", "38:............xxXX"}, 68);
  for (int section : {kA1, kA2, kA3}) {
    AddDrums(drums, s, section, 7, {kKick, kSnare, "42:x.o.x.o.x.o.x.o.", "54:..x...x...x...x."}, 76);
    AddDrums(drums, s, section + 7, 1, {kKick, "38:....x.....oxxXxX", "42:x.o.x.o.x.o.....", "45:..........x....."}, 76);
    AddDrums(drums, s, section, 1, {"49:X..............."}, 74);
  }
  AddDrums(drums, s, kB, 7, {"36:X.......X.....x.", kSnare, "46:..x...x...x...x.", "39:....x.......x..."}, 74);
  AddDrums(drums, s, kB + 7, 1, {"36:X.......X.......", "50:........x.x.....", "47:............x.x.", "38:....x.........xX"}, 76);
  AddDrums(drums, s, kB, 1, {"49:X..............."}, 74);
  AddDrums(drums, s, kTurn, 3, {kKick, kSnare, "42:x.o.x.o.x.o.x.o.", "54:..x...x...x...x."}, 76);
  // The last bar lifts into the loop: snare run, no crash until bar one comes round.
  AddDrums(drums, s, kTurn + 3, 1, {"36:X.......x.......", "38:....x...o.x.xxXX", "42:x.o.x.o........."}, 76);
  return s;
}

}  // namespace velmora::midigen
