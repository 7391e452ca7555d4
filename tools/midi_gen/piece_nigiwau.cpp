// nigiwau: the town's bustling theme, D major. It opens the game and loops, and comes back
// for the festival, so it is long enough for that scene on its own: the theme, a bridge, a
// dance in G over a brass band's off-beats, a street-parade break, the theme up a step in
// E, the bridge again at home and a last, ornamented statement. The last bar is a dominant
// that falls straight back into the first.
#include "pieces.h"

namespace velmora::midi_gen {

namespace {

constexpr std::string_view kThemeOpening =
    "A4:2 D5:2 F#5:2 A5:4 F#5:2 E5:2 D5:2 | E5:4 C#5:2 A4:2 B4:2 C#5:2 E5:4 | "
    "D5:2 F#5:2 B5:4 A5:2 F#5:2 D5:2 F#5:2 | C#5:4 E5:2 F#5:2 E5:4 C#5:4 | "
    "B4:2 D5:2 G5:4 D5:2 G5:2 A5:2 B5:2 | A5:4 F#5:2 D5:2 F#5:2 A5:2 >D6:4 |";
// The same six bars as a singer would ornament them on the last time round.
constexpr std::string_view kThemeOrnamented =
    "A4:1 B4:1 D5:2 F#5:2 A5:3 B5:1 A5:2 F#5:2 D5:2 | E5:3 F#5:1 E5:2 C#5:2 A4:2 C#5:2 E5:2 A5:2 | "
    "D5:2 F#5:2 B5:3 C#6:1 B5:2 A5:2 F#5:2 D5:2 | C#5:2 E5:2 A5:4 G#5:2 F#5:2 E5:2 C#5:2 | "
    "B4:1 C#5:1 D5:2 G5:3 A5:1 B5:2 G5:2 D5:2 G5:2 | A5:2 F#5:2 A5:2 D6:2 C#6:2 D6:2 >F#6:4 |";
// Endings of the theme: one that runs on into the repeat, one into the bridge, one that
// turns to G for the dance, one into the turnaround, and the one in E that steps down home.
constexpr std::string_view kThemeRunOn = "B5:2 A5:2 G5:2 E5:2 C#5:2 E5:2 G5:2 A5:2 | D5:6 F#5:2 E5:2 D5:2 C#5:2 B4:2 |";
constexpr std::string_view kThemeToBridge = "G5:4 E5:2 D5:2 E5:4 C#5:4 | D5:8 r:2 A4:2 B4:2 C#5:2 |";
constexpr std::string_view kThemeToDance = "G5:4 E5:2 D5:2 E5:4 C#5:4 | D5:4 r:2 A4:2 C5:2 B4:2 A4:2 D5:2 |";
constexpr std::string_view kThemeToTurn = "G5:4 E5:2 D5:2 E5:4 C#5:4 | D5:4 r:2 A4:2 D5:2 E5:2 F#5:2 G5:2 |";
constexpr std::string_view kThemeInEHome = "A5:4 F#5:2 E5:2 F#5:4 D#5:4 | E5:6 r:2 A4:2 C#5:2 E5:2 C#5:2 |";
constexpr std::string_view kBridge =
    "D5:3 E5:3 G5:6 E5:2 D5:2 | C#5:3 E5:3 A5:6 G5:2 E5:2 | F#5:4 E5:2 C#5:2 A4:4 C#5:4 | D5:6 C#5:2 B4:8 | "
    "G5:3 F#5:3 E5:2 B4:4 E5:4 | C#5:3 D5:3 E5:2 >A5:8 | F#5:4 D5:4 B5:4 G5:4 | A5:4 G5:2 F#5:2 E5:4 C#5:4 |";
constexpr std::string_view kBridgeCounter = "r:16 | r:16 | r:8 D6:4 B5:4 | B5:4 D6:4 C#6:4 A5:4 |";
// The dance: a lilting tune in G, then the flute's answer an octave up, which turns to E.
constexpr std::string_view kDance =
    "B4:3 D5:1 G5:4 F#5:2 E5:2 D5:4 | E5:3 G5:1 B5:4 A5:2 G5:2 E5:4 | C5:2 E5:2 G5:2 E5:2 A5:4 G5:4 | "
    "F#5:6 E5:2 D5:8 | D5:3 G5:1 B5:4 A5:2 G5:2 F#5:2 G5:2 | E5:4 G5:2 E5:2 C5:4 E5:4 | "
    "A4:2 C5:2 E5:2 G5:2 F#5:2 A5:2 D5:2 C5:2 | B4:8 r:4 D5:2 E5:2 |";
constexpr std::string_view kDanceAnswer =
    "D6:2 B5:2 G5:2 B5:2 D6:4 B5:4 | E6:2 B5:2 G5:2 B5:2 E6:4 D6:4 | C6:2 G5:2 E5:2 G5:2 A5:2 B5:2 C6:4 | "
    "A5:6 F#5:2 D5:8 | B5:3 A5:1 G5:4 D5:2 G5:2 B5:4 | C6:4 B5:2 A5:2 G5:4 E5:4 | "
    "A5:4 C6:4 B5:2 A5:2 G5:2 E5:2 | D#5:4 F#5:4 A5:4 B5:4 |";
// The parade: trumpet calls over the drums.
constexpr std::string_view kParadeCalls =
    "E5:2 G#5:2 B5:4 r:8 | r:8 E5:2 G#5:2 B5:4 | A5:2 E5:2 C#5:2 E5:2 A5:4 r:4 | "
    "B5:4 A5:2 G#5:2 F#5:2 E5:2 D#5:2 F#5:2 |";
constexpr std::string_view kTurnaround =
    "G5:3 F#5:3 E5:2 B4:4 D5:4 | C#5:3 E5:3 A5:2 G5:4 E5:4 | D5:3 B4:3 G4:2 B4:2 D5:2 G5:4 | "
    "A5:4 G5:2 D5:2 E5:2 F#5:2 G5:2 C#5:2 | F#5:2 A5:2 D6:4 C#6:2 B5:2 A5:4 | B5:2 G5:2 D5:2 G5:2 B5:4 A5:2 G5:2 | "
    "E5:2 G5:2 B5:2 D6:2 C#6:2 B5:2 A5:2 G5:2 | A5:4 E5:2 C#5:2 A4:2 C#5:2 E5:4 |";
constexpr std::string_view kIntroRiff =
    "A5:2 F#5:2 D5:2 F#5:2 A5:2 r:2 A5:2 B5:2 | B5:2 G5:2 D5:2 G5:2 B5:2 r:2 B5:2 A5:2 | "
    "G5:2 E5:2 B4:2 E5:2 G5:2 r:2 G5:2 F#5:2 | E5:2 C#5:2 A4:2 C#5:2 E5:2 r:2 G5:2 A5:2 |";

constexpr std::string_view kThemeChords = "D | A/C# | Bm | F#m/A | G | D/F# | Em7 A7 | D |";
constexpr std::string_view kBridgeChords = "G | A | F#m | Bm | Em | A | Bm G | Em7 A7 |";

std::string Join(std::string_view a, std::string_view b) { return std::string(a) + std::string(b); }

}  // namespace

Score ComposeNigiwau() {
  Score s;
  s.title = "nigiwau";
  s.beatsPerBar = 4;
  s.keySharps = 2;
  s.seed = 0x6E696769;
  s.tempos = {{0, 128.0}};

  // 88 bars at 128 a minute are 165 s, a whole number of seconds: the watcher asks once a
  // second, so each restart falls on the same beat grid and the loop keeps its pulse. The
  // file ends a beat early: the band stops on the last beat, as it does before the parade
  // and before the last statement, and the once-a-second question finds the piece over in
  // that breath, just before the first bar is due again.
  constexpr int kIntro = 0, kA1 = 4, kA2 = 12, kB = 20, kA3 = 28, kDanceBar = 36, kDanceAnswerBar = 44, kParade = 52,
                kAinE = 56, kB2 = 64, kA5 = 72, kTurn = 80, kEnd = 88;
  s.lengthTicks = s.Bar(kEnd) - kTicksPerQuarter;
  s.Section(kIntro, "Intro");
  s.Section(kA1, "A");
  s.Section(kA2, "A2");
  s.Section(kB, "B");
  s.Section(kA3, "A3");
  s.Section(kDanceBar, "C (G major)");
  s.Section(kDanceAnswerBar, "C2");
  s.Section(kParade, "Parade");
  s.Section(kAinE, "A (E major)");
  s.Section(kB2, "B2");
  s.Section(kA5, "A5");
  s.Section(kTurn, "Turnaround");
  s.Dynamic(kIntro, 0.88);
  s.Dynamic(kA1, 0.95);
  s.Dynamic(kA2, 1.0);
  s.Dynamic(kB, 0.9);
  s.Dynamic(kB + 7, 1.04);
  s.Dynamic(kA3, 1.06);
  s.Dynamic(kDanceBar, 0.92);
  s.Dynamic(kDanceAnswerBar, 0.98);
  s.Dynamic(kParade, 0.94);
  s.Dynamic(kAinE, 1.06);
  s.Dynamic(kB2, 0.94);
  s.Dynamic(kA5, 1.08);
  s.Dynamic(kTurn, 1.0);
  s.Dynamic(kEnd, 1.0);

  std::vector<Chord> chords;
  auto progression = [&](int bar, std::string_view text) { AppendProgression(chords, s, bar, text); };
  progression(kIntro, "D | G | Em7 | A7 |");
  progression(kA1, kThemeChords);
  progression(kA2, kThemeChords);
  progression(kB, kBridgeChords);
  progression(kA3, "D | A/C# | Bm | F#m/A | G | D/F# | Em7 A7 | D D7 |");
  progression(kDanceBar, "G | Em | C | D7 | G/B | C | Am7 D7 | G |");
  progression(kDanceAnswerBar, "G | Em | C | D7 | G/B | C | Am7 | B7 |");
  progression(kParade, "E | E | A | B7 |");
  progression(kAinE, "E | B/D# | C#m | G#m/B | A | E/G# | F#m7 B7 | E A7 |");
  progression(kB2, kBridgeChords);
  progression(kA5, kThemeChords);
  progression(kTurn, "Em7 | A7 | G | A7sus4 A7 | D/F# | G | Em7 | A7 |");
  auto bars = [&](int from, int to) { return Slice(chords, s.Bar(from), s.Bar(to)); };

  Part& flute = s.AddPart("Flute", 0, 73, 104, 70, 45);
  Part& clarinet = s.AddPart("Clarinet", 1, 71, 92, 52, 45);
  Part& trumpet = s.AddPart("Trumpet", 2, 56, 96, 80, 50);
  Part& glock = s.AddPart("Glockenspiel", 3, 9, 78, 90, 55);
  Part& piano = s.AddPart("Piano", 4, 0, 88, 44, 35);
  Part& strings = s.AddPart("Strings", 5, 48, 84, 64, 60);
  Part& bass = s.AddPart("Bass", 6, 33, 104, 64, 20);
  // The band's off-beat chords: the trumpet's own instrument, so no more samples in memory.
  Part& brass = s.AddPart("Brass Band", 7, 56, 76, 36, 45);
  Part& drums = s.AddPart("Drums", kDrumChannel, 0, 90, 64, 35);

  // Melody: flute states the theme, clarinet joins an octave below for the repeat, the
  // trumpet sings the bridge, everyone takes the third statement; the clarinet leads the
  // dance and the flute answers it; the trumpet calls the parade and takes the theme in E;
  // flute and clarinet share the bridge at home, and the ornamented theme closes.
  MelodyStyle lead{86, 0.88, 0};
  AddMelody(glock, s, s.Bar(kIntro), kIntroRiff, {70, 0.5, 0});
  AddMelody(flute, s, s.Bar(kA1), Join(kThemeOpening, kThemeRunOn), lead);
  AddMelody(flute, s, s.Bar(kA2), Join(kThemeOpening, kThemeToBridge), lead);
  AddMelody(clarinet, s, s.Bar(kA2), Join(kThemeOpening, kThemeToBridge), {78, 0.88, -12});
  AddMelody(trumpet, s, s.Bar(kB), kBridge, {84, 0.9, 0});
  AddMelody(flute, s, s.Bar(kB + 4), kBridgeCounter, {70, 0.85, 0});
  AddMelody(flute, s, s.Bar(kA3), Join(kThemeOpening, kThemeToDance), lead);
  AddMelody(trumpet, s, s.Bar(kA3), Join(kThemeOpening, kThemeToDance), {74, 0.85, -12});
  AddMelody(glock, s, s.Bar(kA3), Join(kThemeOpening, kThemeToDance), {62, 0.4, 0});
  AddMelody(clarinet, s, s.Bar(kDanceBar), kDance, {88, 0.8, 0});
  AddMelody(flute, s, s.Bar(kDanceAnswerBar), kDanceAnswer, {82, 0.8, 0});
  AddMelody(clarinet, s, s.Bar(kDanceAnswerBar), kDance, {64, 0.8, -12});
  AddMelody(trumpet, s, s.Bar(kParade), kParadeCalls, {88, 0.7, 0});
  AddMelody(glock, s, s.Bar(kParade + 1), "r:16 | r:16 | r:12 E6:2 C#6:2 |", {66, 0.4, 0});
  AddMelody(trumpet, s, s.Bar(kAinE), kThemeOpening, {88, 0.9, 2});
  AddMelody(trumpet, s, s.Bar(kAinE + 6), kThemeInEHome, {88, 0.9, 0});
  AddMelody(glock, s, s.Bar(kAinE), kThemeOpening, {58, 0.4, 14});
  AddMelody(flute, s, s.Bar(kB2), kBridge, {80, 0.9, 0});
  AddMelody(clarinet, s, s.Bar(kB2), kBridge, {70, 0.9, -12});
  AddMelody(trumpet, s, s.Bar(kB2 + 4), kBridgeCounter, {66, 0.85, -12});
  AddMelody(flute, s, s.Bar(kA5), Join(kThemeOrnamented, kThemeToTurn), lead);
  AddMelody(trumpet, s, s.Bar(kA5), Join(kThemeOpening, kThemeToTurn), {72, 0.85, -12});
  AddMelody(glock, s, s.Bar(kA5), Join(kThemeOrnamented, kThemeToTurn), {58, 0.4, 0});
  AddMelody(flute, s, s.Bar(kTurn), kTurnaround, lead);
  AddMelody(glock, s, s.Bar(kTurn), kTurnaround, {58, 0.4, 0});

  // Accompaniment: off-beat piano, brass chords for the dance and the parade, strings under the bridge and
  // from the third statement on.
  Voicer pianoVoices(58, 76, 3);
  AddComp(piano, s, bars(kIntro, kA1), pianoVoices, "X..x..x.", kSixteenth * 2, 70, 0.55);
  AddComp(piano, s, bars(kA1, kB), pianoVoices, ".x.x.x.x", kSixteenth * 2, 66, 0.5);
  AddComp(piano, s, bars(kB, kA3), pianoVoices, "X..x..x.", kSixteenth * 2, 68, 0.6);
  AddComp(piano, s, bars(kA3, kDanceBar), pianoVoices, ".x.x.xxx", kSixteenth * 2, 66, 0.5);
  AddComp(piano, s, bars(kParade, kB2), pianoVoices, ".x.x.x.x", kSixteenth * 2, 66, 0.5);
  AddComp(piano, s, bars(kB2, kA5), pianoVoices, "X..x..x.", kSixteenth * 2, 66, 0.6);
  AddComp(piano, s, bars(kA5, kEnd), pianoVoices, ".x.x.xxx", kSixteenth * 2, 66, 0.5);
  Voicer brassVoices(55, 72, 3);
  AddComp(brass, s, bars(kDanceBar, kParade), brassVoices, "..x...x...x...xx", kSixteenth, 66, 0.45);
  AddComp(brass, s, bars(kParade, kAinE), brassVoices, "x...x...x...x.x.", kSixteenth, 64, 0.4);
  Voicer stringVoices(55, 79, 4);
  AddPad(strings, bars(kA2, kDanceBar), stringVoices, 62);
  AddPad(strings, bars(kDanceAnswerBar, kEnd), stringVoices, 62);
  AddSwell(strings, s.Bar(kA2), s.Bar(kA2 + 8), 70, 95);
  AddSwell(strings, s.Bar(kB), s.Bar(kB + 8), 85, 120);
  AddSwell(strings, s.Bar(kA3), s.Bar(kDanceBar), 110, 110);
  AddSwell(strings, s.Bar(kDanceAnswerBar), s.Bar(kParade), 70, 105);
  AddSwell(strings, s.Bar(kParade), s.Bar(kB2), 105, 115);
  AddSwell(strings, s.Bar(kB2), s.Bar(kA5), 80, 120);
  AddSwell(strings, s.Bar(kA5), s.Bar(kEnd), 112, 112);

  AddBassLine(bass, s, bars(kIntro, kA1), "R--5R-5A", kSixteenth * 2, 33, 86, 0.85);
  AddBassLine(bass, s, bars(kA1, kB), "R-R5R-5A", kSixteenth * 2, 33, 86, 0.85);
  AddBassLine(bass, s, bars(kB, kA3), "R--R5-RA", kSixteenth * 2, 33, 86, 0.9);
  AddBassLine(bass, s, bars(kA3, kDanceBar), "R-R5R-5A", kSixteenth * 2, 33, 88, 0.85);
  AddBassLine(bass, s, bars(kDanceBar, kParade), "R.5.R.5A", kSixteenth * 2, 33, 86, 0.6);
  AddBassLine(bass, s, bars(kParade, kAinE), "R.R8.5RA", kSixteenth * 2, 33, 88, 0.7);
  AddBassLine(bass, s, bars(kAinE, kB2), "R-R5R-5A", kSixteenth * 2, 33, 88, 0.85);
  AddBassLine(bass, s, bars(kB2, kA5), "R--R5-RA", kSixteenth * 2, 33, 86, 0.9);
  AddBassLine(bass, s, bars(kA5, kEnd - 1), "R-R5R-5A", kSixteenth * 2, 33, 88, 0.85);
  // The last bar holds its root into the seam rather than stepping off it.
  AddBassLine(bass, s, bars(kEnd - 1, kEnd), "R--5R---", kSixteenth * 2, 33, 88, 1.0);

  // Drums: a light intro, the main groove, a looser bridge, claps and tambourine for the
  // dance, toms for the parade, fills into every section.
  constexpr std::string_view kKick = "36:X.....x.x.......";
  constexpr std::string_view kSnare = "38:....x.......x...";
  constexpr std::string_view kHats = "42:x.o.x.o.x.o.x.o.";
  constexpr std::string_view kTambourine = "54:..x...x...x...x.";
  const std::vector<std::string_view> kGroove = {kKick, kSnare, kHats, kTambourine};
  const std::vector<std::string_view> kFill = {kKick, "38:....x.....oxxXxX", "42:x.o.x.o.x.o.....",
                                               "45:..........x....."};
  AddDrums(drums, s, kIntro, 3, {"36:x.......x.......", kHats, "54:....x.......x..."}, 68);
  AddDrums(drums, s, kIntro + 3, 1, {"36:x.......x.......", "42:x.o.x.o.x.o.....", "38:............xxXX"}, 68);
  for (int section : {kA1, kA2, kA3, kAinE, kA5}) {
    AddDrums(drums, s, section, 7, kGroove, 76);
    AddDrums(drums, s, section + 7, 1, kFill, 76);
    AddDrums(drums, s, section, 1, {"49:X..............."}, 74);
  }
  for (int section : {kB, kB2}) {
    AddDrums(drums, s, section, 7, {"36:X.......X.....x.", kSnare, "46:..x...x...x...x.", "39:....x.......x..."}, 74);
    AddDrums(drums, s, section + 7, 1,
             {"36:X.......X.......", "50:........x.x.....", "47:............x.x.", "38:....x.........xX"}, 76);
    AddDrums(drums, s, section, 1, {"49:X..............."}, 74);
  }
  for (int section : {kDanceBar, kDanceAnswerBar}) {
    AddDrums(drums, s, section, 7,
             {"36:x.......x.......", "39:....x.......x...", "54:x.x.x.x.x.x.x.x.", "42:..x...x...x...x."}, 70);
    AddDrums(drums, s, section + 7, 1, {"36:x.......x.......", "39:....x...x.x.xxxx", "54:x.x.x.x........."}, 72);
    AddDrums(drums, s, section, 1, {"55:X..............."}, 70);
  }
  AddDrums(drums, s, kParade, 3,
           {"36:X.......X.......", "38:x..x..x.x..x.xxx", "47:..x.....x.......", "45:......x.......x."}, 76);
  AddDrums(drums, s, kParade + 3, 1,
           {"36:X.......X.......", "38:x.x.x.x.x.xxxxxx", "50:x.......x.......", "49:........X......."}, 76);
  AddDrums(drums, s, kTurn, 7, kGroove, 76);
  // The last bar lifts into the loop: a snare run that stops for the last beat, no crash
  // until bar one comes round.
  AddDrums(drums, s, kEnd - 1, 1, {"36:X.......x.......", "38:....x...oxxX....", "42:x.o.x.o........."}, 76);
  // The band's breaths: a beat's rest before the parade and before the last statement.
  for (int bar : {kParade, kA5}) {
    RestAll(s, s.Bar(bar) - kTicksPerQuarter, s.Bar(bar));
  }
  return s;
}

}  // namespace velmora::midi_gen
