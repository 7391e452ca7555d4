// tako: playful and bouncy, F major with bluesy sevenths. A marimba tune that lands off the
// beat, a tuba that hops, bongos and shaker, and a break where the percussion has its say.
#include "pieces.h"

namespace velmora::midigen {

namespace {

constexpr std::string_view kTheme =
    "C5:3 A4:3 F4:2 r:2 G4:1 G#4:1 A4:2 C5:2 | D5:3 C5:3 A4:2 r:4 F4:2 G4:2 | "
    "Ab4:3 Bb4:3 D5:2 r:2 F5:2 D5:2 Bb4:2 | C5:3 A4:3 F4:2 r:4 E4:2 F4:2 | "
    "G4:3 Bb4:3 E5:2 r:2 D5:2 E5:2 G5:2 | F5:3 D5:3 Bb4:2 r:2 Ab4:2 G4:2 F4:2 | "
    "A4:2 C5:2 r:2 F5:2 F#5:3 D5:3 C5:2 | Bb4:3 D5:3 G4:2 E4:2 G4:2 C5:2 r:2 |";
constexpr std::string_view kMiddle =
    "D5:2 r:2 F5:2 r:2 D5:2 F5:2 Bb5:4 | F5:2 G5:2 F5:2 D5:2 Bb4:4 r:4 | C5:2 r:2 F5:2 r:2 C5:2 F5:2 A5:4 | "
    "G5:2 A5:2 G5:2 F5:2 C5:4 r:4 | B4:2 r:2 D5:2 r:2 F5:2 r:2 G5:4 | A5:2 G5:2 F5:2 D5:2 B4:4 r:4 | "
    "C5:3 E5:3 G5:2 Bb5:3 G5:3 E5:2 | >C6:3 Bb5:3 G5:2 E5:2 r:2 C5:2 r:2 |";
constexpr std::string_view kMiddleAnswers =
    "r:16 | r:12 D4:1 E4:1 F4:2 | r:16 | r:12 A4:1 Bb4:1 C5:2 | r:16 | r:12 B4:1 C5:1 D5:2 | r:16 | r:16 |";
constexpr std::string_view kBreakCalls = "C5:3 A4:3 F4:2 r:8 | r:16 | D5:3 Bb4:3 F4:2 r:8 | E5:3 C5:3 G4:2 r:8 |";
constexpr std::string_view kTag = "D5:2 F5:2 Ab5:2 r:2 E5:2 G5:2 Bb5:2 r:2 | >A5:2 r:2 >C5:1 r:1 >F5:2 r:8 |";
constexpr std::string_view kThemeChords = "F | F | Bb7 | F | C7 | Bb7 | F D7 | Gm7 C7 |";

}  // namespace

Score ComposeTako() {
  Score s;
  s.title = "tako";
  s.beatsPerBar = 4;
  s.keySharps = -1;
  s.seed = 0x74616B6F;
  s.loudness = 1.12;
  s.tempos = {{0, 112.0}};

  // Form: intro 0-1, A 2-9, B 10-17, A 18-25, break 26-29, A 30-37, tag 38-39.
  constexpr int kIntro = 0, kA1 = 2, kB = 10, kA2 = 18, kBreak = 26, kA3 = 30, kTagBar = 38, kEnd = 40;
  s.lengthTicks = s.Bar(kEnd);
  s.Section(kIntro, "Intro");
  s.Section(kA1, "A");
  s.Section(kB, "B");
  s.Section(kA2, "A2");
  s.Section(kBreak, "Break");
  s.Section(kA3, "A3");
  s.Section(kTagBar, "Tag");
  s.Dynamic(kIntro, 0.86);
  s.Dynamic(kA1, 0.95);
  s.Dynamic(kB, 0.9);
  s.Dynamic(kB + 7, 1.02);
  s.Dynamic(kA2, 1.0);
  s.Dynamic(kBreak, 0.86);
  s.Dynamic(kA3, 1.04);
  s.Dynamic(kEnd, 0.86);

  std::vector<Chord> chords;
  AppendProgression(chords, s, kIntro, "F | C7 |");
  AppendProgression(chords, s, kA1, kThemeChords);
  AppendProgression(chords, s, kB, "Bb | Bb | F | F | G7 | G7 | C7 | C7 |");
  AppendProgression(chords, s, kA2, kThemeChords);
  AppendProgression(chords, s, kBreak, "F7 | F7 | Bb7 | C7 |");
  AppendProgression(chords, s, kA3, kThemeChords);
  AppendProgression(chords, s, kTagBar, "Bb7 C7 | F |");
  auto bars = [&](int from, int to) { return Slice(chords, s.Bar(from), s.Bar(to)); };

  Part& marimba = s.AddPart("Marimba", 0, 12, 110, 52, 40);
  Part& xylophone = s.AddPart("Xylophone", 1, 13, 92, 80, 40);
  Part& clav = s.AddPart("Clavinet", 2, 7, 70, 34, 30);
  Part& tuba = s.AddPart("Tuba", 3, 58, 100, 64, 25);
  Part& drums = s.AddPart("Percussion", kDrumChannel, 0, 88, 64, 30);

  AddMelody(marimba, s, s.Bar(kA1), kTheme, {90, 0.7, 0});
  AddMelody(xylophone, s, s.Bar(kB), kMiddle, {84, 0.6, 0});
  AddMelody(marimba, s, s.Bar(kB), kMiddleAnswers, {84, 0.7, 0});
  AddMelody(marimba, s, s.Bar(kA2), kTheme, {92, 0.7, 0});
  AddMelody(xylophone, s, s.Bar(kA2), kTheme, {66, 0.5, 12});
  AddMelody(marimba, s, s.Bar(kBreak), kBreakCalls, {92, 0.7, 0});
  AddMelody(marimba, s, s.Bar(kA3), kTheme, {94, 0.7, 0});
  AddMelody(xylophone, s, s.Bar(kA3), kTheme, {74, 0.5, 12});
  AddMelody(marimba, s, s.Bar(kTagBar), kTag, {96, 0.7, 0});
  AddMelody(xylophone, s, s.Bar(kTagBar), kTag, {80, 0.5, 12});

  Voicer clavVoices(57, 72, 3);
  AddComp(clav, s, bars(kIntro, kB), clavVoices, "..x..x....x..x..", kSixteenth, 66, 0.5);
  AddComp(clav, s, bars(kB, kA2), clavVoices, "x..x..x...x..x..", kSixteenth, 64, 0.5);
  AddComp(clav, s, bars(kA2, kBreak), clavVoices, "..x..x....x..x..", kSixteenth, 66, 0.5);
  AddComp(clav, s, bars(kBreak, kA3), clavVoices, "X.........X.....", kSixteenth, 66, 0.4);
  AddComp(clav, s, bars(kA3, kTagBar), clavVoices, "..x..x..x.x..x.x", kSixteenth, 66, 0.5);
  AddComp(clav, s, bars(kTagBar, kEnd - 1), clavVoices, "..x..x....x..x..", kSixteenth, 66, 0.5);
  AddComp(clav, s, bars(kEnd - 1, kEnd), clavVoices, "X...x...........", kSixteenth, 70, 0.4);

  AddBassLine(tuba, s, bars(kIntro, kB), "R.5.R.5A", kSixteenth * 2, 33, 88, 0.55);
  AddBassLine(tuba, s, bars(kB, kA2), "R.R.5.5A", kSixteenth * 2, 33, 86, 0.55);
  AddBassLine(tuba, s, bars(kA2, kBreak), "R.5.R.5A", kSixteenth * 2, 33, 88, 0.55);
  AddBassLine(tuba, s, bars(kBreak, kA3), "R.R8.5RA", kSixteenth * 2, 33, 90, 0.5);
  AddBassLine(tuba, s, bars(kA3, kEnd - 1), "R.5.R.5A", kSixteenth * 2, 33, 90, 0.55);
  AddBassLine(tuba, s, bars(kEnd - 1, kEnd), "R.R.....", kSixteenth * 2, 33, 94, 0.5);

  constexpr std::string_view kShaker = "70:xoxoxoxoxoxoxoxo";
  constexpr std::string_view kBongoHigh = "60:..x...x.x..x....";
  constexpr std::string_view kBongoLow = "61:x.....x....x..x.";
  AddDrums(drums, s, kIntro, 2, {"36:x.....x...x.....", kShaker, kBongoHigh, kBongoLow}, 70);
  for (int section : {kA1, kA2, kA3}) {
    AddDrums(drums, s, section, 7, {"36:x.....x...x.....", "39:....x.......x...", kShaker, kBongoHigh, kBongoLow}, 74);
    AddDrums(drums, s, section + 7, 1, {"36:x.....x...x.....", "39:....x.......x...", "62:........x.x.xx..", "63:............xxxx"}, 74);
    AddDrums(drums, s, section, 1, {"56:x..............."}, 70);
  }
  AddDrums(drums, s, kB, 7, {"36:x.......x.......", "39:....x.......x...", "56:x.....x.....x...", kShaker}, 72);
  AddDrums(drums, s, kB + 7, 1, {"36:x.......x.......", "39:....x...x.x.xxxx", kShaker}, 74);
  AddDrums(drums, s, kBreak, 4, {"36:x.....x...x.....", "60:x.xx..x.x.xx.x.x", "61:..x..x...x..x.x.", "64:x.......x.......", "75:....x.......x..."}, 74);
  AddDrums(drums, s, kTagBar, 1, {"36:x.....x...x.....", "39:....x.......x...", kShaker, kBongoHigh}, 76);
  AddDrums(drums, s, kTagBar + 1, 1, {"36:X...x...........", "39:X...x...........", "56:X...x..........."}, 78);
  return s;
}

}  // namespace velmora::midigen
