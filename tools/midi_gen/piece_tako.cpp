// tako: playful and bouncy, F major with bluesy sevenths. A marimba tune that lands off the
// beat, a tuba that hops, bongos and shaker. It wanders: an ocarina's hopping tune in D
// minor, which the tuba then tries for itself, a calypso on steel drums in B flat, the tune
// a step up in G, a stop-time break where the band only hits, and home again to an
// ornamented last time round and a slowing close on a ringing chord.
#include "pieces.h"

namespace velmora::midi_gen {

namespace {

constexpr std::string_view kTheme =
    "C5:3 A4:3 F4:2 r:2 G4:1 G#4:1 A4:2 C5:2 | D5:3 C5:3 A4:2 r:4 F4:2 G4:2 | "
    "Ab4:3 Bb4:3 D5:2 r:2 F5:2 D5:2 Bb4:2 | C5:3 A4:3 F4:2 r:4 E4:2 F4:2 | "
    "G4:3 Bb4:3 E5:2 r:2 D5:2 E5:2 G5:2 | F5:3 D5:3 Bb4:2 r:2 Ab4:2 G4:2 F4:2 | "
    "A4:2 C5:2 r:2 F5:2 F#5:3 D5:3 C5:2 | Bb4:3 D5:3 G4:2 E4:2 G4:2 C5:2 r:2 |";
constexpr std::string_view kThemeOrnamented =
    "C5:2 D5:1 C5:3 A4:2 F4:2 G4:1 G#4:1 A4:2 C5:2 | D5:2 Eb5:1 D5:3 C5:2 A4:2 r:2 F4:2 G4:2 | "
    "Ab4:2 A4:1 Bb4:3 D5:2 F5:2 Ab5:2 F5:2 D5:2 | C5:2 Bb4:1 A4:3 F4:2 C5:2 F5:4 r:2 | "
    "G4:2 A4:1 Bb4:3 E5:2 G5:2 Bb5:2 G5:2 E5:2 | F5:2 G5:1 F5:3 D5:2 Bb4:2 Ab4:2 G4:2 F4:2 | "
    "A4:1 Bb4:1 C5:2 F5:2 A5:2 F#5:3 D5:3 C5:2 | Bb4:2 C5:1 D5:3 G4:2 E4:2 G4:2 C5:2 E5:2 |";
constexpr std::string_view kMiddle =
    "D5:2 r:2 F5:2 r:2 D5:2 F5:2 Bb5:4 | F5:2 G5:2 F5:2 D5:2 Bb4:4 r:4 | C5:2 r:2 F5:2 r:2 C5:2 F5:2 A5:4 | "
    "G5:2 A5:2 G5:2 F5:2 C5:4 r:4 | B4:2 r:2 D5:2 r:2 F5:2 r:2 G5:4 | A5:2 G5:2 F5:2 D5:2 B4:4 r:4 | "
    "C5:3 E5:3 G5:2 Bb5:3 G5:3 E5:2 | >C6:3 Bb5:3 G5:2 E5:2 r:2 C5:2 r:2 |";
constexpr std::string_view kMiddleAnswers =
    "r:16 | r:12 D4:1 E4:1 F4:2 | r:16 | r:12 A4:1 Bb4:1 C5:2 | r:16 | r:12 B4:1 C5:1 D5:2 | r:16 | r:16 |";
// The ocarina's hopping tune in D minor; the tuba later tries the first six bars two
// octaves down and finds its own way to B flat.
constexpr std::string_view kHop =
    "D5:3 F5:3 A5:2 r:2 A5:2 G5:2 F5:2 | E5:3 F5:3 D5:2 r:4 A4:2 C5:2 | D5:3 G5:3 Bb5:2 r:2 Bb5:2 A5:2 G5:2 | "
    "F5:3 E5:3 D5:2 r:8 | F5:2 Ab5:2 r:2 F5:2 D5:2 Bb4:2 r:4 | E5:2 G5:2 r:2 E5:2 C#5:2 A4:2 r:4 |";
constexpr std::string_view kHopHome = "D5:2 F5:2 A5:2 D6:2 C6:2 A5:2 F5:2 D5:2 | E5:3 C#5:3 A4:2 r:8 |";
constexpr std::string_view kHopToMajor = "D5:2 F5:2 A5:2 D6:2 C6:2 A5:2 F5:2 D5:2 | E5:3 C5:3 G4:2 r:8 |";
constexpr std::string_view kTubaWay = "G3:2 Bb3:2 D4:2 F4:2 D4:2 Bb3:2 G3:4 | F3:3 A3:3 C4:2 Eb4:4 r:4 |";
constexpr std::string_view kHopAnswers =
    "r:12 A5:2 F5:2 | r:16 | r:12 D6:2 Bb5:2 | r:16 | r:16 | r:16 | r:16 | r:12 C6:2 A5:2 |";
// The calypso, on steel drums.
constexpr std::string_view kCalypso =
    "F5:2 D5:1 F5:3 Bb5:2 A5:2 Bb5:2 F5:4 | G5:2 Eb5:1 G5:3 Bb5:2 C6:2 Bb5:2 G5:4 | "
    "A5:2 F5:1 A5:3 C6:2 Eb6:2 C6:2 A5:4 | Bb5:3 F5:3 D5:2 r:8 | D5:2 G5:1 Bb5:3 D6:2 C6:2 Bb5:2 G5:4 | "
    "Eb5:2 G5:1 C6:3 Eb6:2 D6:2 C6:2 G5:4 |";
constexpr std::string_view kCalypsoHome = "F5:2 A5:1 C6:3 Eb6:2 D6:2 C6:2 A5:4 | Bb5:4 r:4 F5:2 r:2 Bb5:2 r:2 |";
constexpr std::string_view kCalypsoAway = "E5:2 A5:1 C6:3 E6:2 D6:2 C6:2 A5:4 | F#5:4 r:4 A5:2 r:2 D6:2 r:2 |";
constexpr std::string_view kBreakCalls = "C5:3 A4:3 F4:2 r:8 | r:16 | D5:3 Bb4:3 F4:2 r:8 | E5:3 C5:3 G4:2 r:8 |";
constexpr std::string_view kTag = "D5:2 F5:2 Ab5:2 r:2 E5:2 G5:2 Bb5:2 r:2 | >A5:2 r:2 >C5:1 r:1 >F5:2 r:8 |";
constexpr std::string_view kFarewell = "D5:4 F5:4 Bb5:4 A5:2 G5:2 | E5:4 G5:4 Bb5:4 C6:4 |";
constexpr std::string_view kThemeChords = "F | F | Bb7 | F | C7 | Bb7 | F D7 | Gm7 C7 |";
constexpr std::string_view kMiddleChords = "Bb | Bb | F | F | G7 | G7 | C7 | C7 |";

std::string Join(std::string_view a, std::string_view b) { return std::string(a) + std::string(b); }

}  // namespace

Score ComposeTako() {
  Score s;
  s.title = "tako";
  s.beatsPerBar = 4;
  s.keySharps = -1;
  s.seed = 0x74616B6F;
  s.loudness = 1.19;

  // Form: intro, A, B, A2, break; C and C2 (the hop in D minor, ocarina then tuba); D and D2
  // (calypso in B flat, turning to G); A3 and B2 in G; stop-time back in F; A4; C3 (the hop on
  // marimba); B3 (ocarina); A5 ornamented; tag, a slowing farewell and the last chord ringing.
  constexpr int kIntro = 0, kA1 = 2, kB = 10, kA2 = 18, kBreak = 26, kC = 30, kC2 = 38, kD = 46, kD2 = 54, kA3 = 62,
                kB2 = 70, kStop = 78, kA4 = 82, kC3 = 90, kB3 = 98, kA5 = 106, kTagBar = 114, kFarewellBar = 116,
                kLast = 118, kRing = 119;
  s.tempos = {{0, 108.0}, {s.Bar(kFarewellBar), 100.0}, {s.Bar(kFarewellBar + 1), 92.0}, {s.Bar(kLast), 84.0}};
  s.lengthTicks = s.Bar(kRing) + 2 * kTicksPerQuarter;
  s.Section(kIntro, "intro");
  s.Section(kA1, "theme");
  s.Section(kB, "middle");
  s.Section(kA2, "theme-again");
  s.Section(kBreak, "break");
  s.Section(kC, "hop");
  s.Key(kC, -1, true);
  s.Section(kC2, "hop-tuba");
  s.Section(kD, "calypso");
  s.Key(kD, -2, false);
  s.Section(kD2, "calypso-again");
  s.Section(kA3, "theme-g");
  s.Key(kA3, 1, false);
  s.Section(kB2, "middle-g");
  s.Section(kStop, "stop-time");
  s.Key(kStop, -1, false);
  s.Section(kA4, "theme-home");
  s.Section(kC3, "hop-marimba");
  s.Section(kB3, "middle-ocarina");
  s.Section(kA5, "theme-last");
  s.Section(kTagBar, "tag");
  s.Dynamic(kIntro, 0.86);
  s.Dynamic(kA1, 0.95);
  s.Dynamic(kB, 0.9);
  s.Dynamic(kB + 7, 1.02);
  s.Dynamic(kA2, 1.0);
  s.Dynamic(kBreak, 0.86);
  s.Dynamic(kC, 0.92);
  s.Dynamic(kC2, 0.96);
  s.Dynamic(kD, 0.94);
  s.Dynamic(kD2 + 7, 0.96);
  s.Dynamic(kA3, 1.02);
  s.Dynamic(kB2, 0.94);
  s.Dynamic(kStop, 0.86);
  s.Dynamic(kA4, 1.02);
  s.Dynamic(kC3, 0.94);
  s.Dynamic(kB3, 0.94);
  s.Dynamic(kA5, 1.0);
  s.Dynamic(kTagBar, 0.92);
  s.Dynamic(kRing, 0.8);

  std::vector<Chord> chords;
  auto progression = [&](int bar, std::string_view text) { AppendProgression(chords, s, bar, text); };
  progression(kIntro, "F | C7 |");
  progression(kA1, kThemeChords);
  progression(kB, kMiddleChords);
  progression(kA2, kThemeChords);
  progression(kBreak, "F7 | F7 | Bb7 | A7 |");
  progression(kC, "Dm | Dm | Gm | Dm | Bb7 | A7 | Dm | A7 |");
  progression(kC2, "Dm | Dm | Gm | Dm | Bb7 | A7 | Gm7 | F7 |");
  progression(kD, "Bb | Eb | F7 | Bb | Gm | Cm7 | F7 | Bb |");
  progression(kD2, "Bb | Eb | F7 | Bb | Gm | Cm7 | Am7 | D7 |");
  progression(kA3, "G | G | C7 | G | D7 | C7 | G E7 | Am7 D7 |");
  progression(kB2, "C | C | G | G | A7 | A7 | D7 | D7 |");
  progression(kStop, "F7 | F7 | Bb7 | C7 |");
  progression(kA4, kThemeChords);
  progression(kC3, "Dm | Dm | Gm | Dm | Bb7 | A7 | Dm | C7 |");
  progression(kB3, kMiddleChords);
  progression(kA5, kThemeChords);
  progression(kTagBar, "Bb7 C7 | F | Bb | C7 | F | F |");
  auto bars = [&](int from, int to) { return Slice(chords, s.Bar(from), s.Bar(to)); };

  Part& marimba = s.AddPart("Marimba", 0, 12, 110, 52, 40);
  Part& xylophone = s.AddPart("Xylophone", 1, 13, 92, 80, 40);
  Part& clav = s.AddPart("Clavinet", 2, 7, 70, 34, 30);
  Part& tuba = s.AddPart("Tuba", 3, 58, 100, 64, 25);
  Part& ocarina = s.AddPart("Ocarina", 4, 79, 100, 76, 50);
  Part& steel = s.AddPart("Steel Drums", 5, 114, 96, 44, 45);
  Part& vibes = s.AddPart("Vibraphone", 6, 11, 90, 70, 60);
  Part& drums = s.AddPart("Percussion", kDrumChannel, 0, 88, 64, 30);

  AddMelody(marimba, s, s.Bar(kA1), kTheme, {90, 0.7, 0});
  AddMelody(xylophone, s, s.Bar(kB), kMiddle, {84, 0.6, 0});
  AddMelody(marimba, s, s.Bar(kB), kMiddleAnswers, {84, 0.7, 0});
  AddMelody(marimba, s, s.Bar(kA2), kTheme, {92, 0.7, 0});
  AddMelody(xylophone, s, s.Bar(kA2), kTheme, {66, 0.5, 12});
  AddMelody(marimba, s, s.Bar(kBreak), kBreakCalls, {92, 0.7, 0});
  AddMelody(ocarina, s, s.Bar(kC), Join(kHop, kHopHome), {86, 0.7, 0});
  AddMelody(tuba, s, s.Bar(kC2), kHop, {92, 0.6, -24});
  AddMelody(tuba, s, s.Bar(kC2 + 6), kTubaWay, {92, 0.6, 0});
  AddMelody(ocarina, s, s.Bar(kC2), kHopAnswers, {78, 0.7, 0});
  AddMelody(steel, s, s.Bar(kD), Join(kCalypso, kCalypsoHome), {84, 0.8, 0});
  AddMelody(steel, s, s.Bar(kD2), Join(kCalypso, kCalypsoAway), {82, 0.8, 0});
  AddMelody(marimba, s, s.Bar(kD2), Join(kCalypso, kCalypsoAway), {70, 0.7, -12});
  AddMelody(xylophone, s, s.Bar(kA3), kTheme, {84, 0.6, 2});
  AddMelody(ocarina, s, s.Bar(kA3), kTheme, {70, 0.7, 14});
  AddMelody(marimba, s, s.Bar(kB2), kMiddle, {88, 0.7, 2});
  AddMelody(steel, s, s.Bar(kB2), kMiddleAnswers, {80, 0.7, 14});
  AddMelody(marimba, s, s.Bar(kStop), kBreakCalls, {94, 0.7, 0});
  AddMelody(xylophone, s, s.Bar(kStop + 1), "r:8 F5:1 G5:1 A5:2 C6:4 | r:16 | r:8 G5:1 A5:1 Bb5:2 C6:4 |",
            {80, 0.5, 0});
  AddMelody(marimba, s, s.Bar(kA4), kTheme, {94, 0.7, 0});
  AddMelody(xylophone, s, s.Bar(kA4), kTheme, {64, 0.5, 12});
  AddMelody(marimba, s, s.Bar(kC3), kHop, {92, 0.7, 0});
  AddMelody(marimba, s, s.Bar(kC3 + 6), kHopToMajor, {92, 0.7, 0});
  AddMelody(xylophone, s, s.Bar(kC3), Join(kHop, kHopToMajor), {64, 0.5, 12});
  AddMelody(ocarina, s, s.Bar(kB3), kMiddle, {84, 0.7, 0});
  AddMelody(marimba, s, s.Bar(kB3), kMiddleAnswers, {84, 0.7, 0});
  AddMelody(marimba, s, s.Bar(kA5), kThemeOrnamented, {90, 0.7, 0});
  AddMelody(xylophone, s, s.Bar(kA5), kThemeOrnamented, {60, 0.5, 12});
  AddMelody(steel, s, s.Bar(kA5), kTheme, {52, 0.7, 0});
  AddMelody(marimba, s, s.Bar(kTagBar), kTag, {96, 0.7, 0});
  AddMelody(xylophone, s, s.Bar(kTagBar), kTag, {80, 0.5, 12});
  // After the tag's button the vibraphone picks the music up again for the farewell.
  AddMelody(vibes, s, s.Bar(kTagBar + 1), "r:8 A4:2 Bb4:2 C5:2 C#5:2 |", {70, 0.9, 0});
  AddMelody(vibes, s, s.Bar(kFarewellBar), kFarewell, {80, 1.0, 0});
  // The last chord: rolled on marimba and vibraphone, the tuba's low F under it.
  AddRolledChord(vibes, s.Bar(kLast), "F4 A4 C5 F5 A5", kSixteenth / 2, s.Bar(kRing), 78);
  AddRolledChord(marimba, s.Bar(kLast), "F3 C4 F4 A4 C5 F5", kSixteenth / 2, s.Bar(kRing), 88);
  AddRolledChord(tuba, s.Bar(kLast), "F1", 0, s.Bar(kLast) + kTicksPerQuarter * 3, 84);

  Voicer clavVoices(57, 72, 3);
  AddComp(clav, s, bars(kIntro, kB), clavVoices, "..x..x....x..x..", kSixteenth, 66, 0.5);
  AddComp(clav, s, bars(kB, kA2), clavVoices, "x..x..x...x..x..", kSixteenth, 64, 0.5);
  AddComp(clav, s, bars(kA2, kBreak), clavVoices, "..x..x....x..x..", kSixteenth, 66, 0.5);
  AddComp(clav, s, bars(kBreak, kC), clavVoices, "X.........X.....", kSixteenth, 66, 0.4);
  AddComp(clav, s, bars(kC, kD), clavVoices, "..x...x...x.x...", kSixteenth, 64, 0.45);
  AddComp(clav, s, bars(kA3, kStop), clavVoices, "..x..x..x.x..x.x", kSixteenth, 66, 0.5);
  AddComp(clav, s, bars(kStop, kA4), clavVoices, "x...............", kSixteenth, 70, 0.5);
  AddComp(clav, s, bars(kA4, kTagBar), clavVoices, "..x..x....x..x..", kSixteenth, 66, 0.5);
  AddComp(clav, s, bars(kTagBar, kTagBar + 1), clavVoices, "..x..x....x..x..", kSixteenth, 66, 0.5);
  AddComp(clav, s, bars(kTagBar + 1, kTagBar + 2), clavVoices, "X...x...........", kSixteenth, 70, 0.4);
  // The calypso's strums on the steel drums' own chords.
  Voicer steelVoices(62, 77, 3);
  AddComp(steel, s, bars(kD, kA3), steelVoices, "..x...x...x...x.", kSixteenth, 54, 0.4);

  AddBassLine(tuba, s, bars(kIntro, kB), "R.5.R.5A", kSixteenth * 2, 33, 88, 0.55);
  AddBassLine(tuba, s, bars(kB, kA2), "R.R.5.5A", kSixteenth * 2, 33, 86, 0.55);
  AddBassLine(tuba, s, bars(kA2, kBreak), "R.5.R.5A", kSixteenth * 2, 33, 88, 0.55);
  AddBassLine(tuba, s, bars(kBreak, kC), "R.R8.5RA", kSixteenth * 2, 33, 90, 0.5);
  AddBassLine(tuba, s, bars(kC, kC2), "R..5R.5.", kSixteenth * 2, 33, 86, 0.55);
  AddBassLine(tuba, s, bars(kD, kA3), "R..R..5.", kSixteenth * 2, 33, 86, 0.55);
  AddBassLine(tuba, s, bars(kA3, kStop), "R.5.R.5A", kSixteenth * 2, 33, 88, 0.55);
  AddBassLine(tuba, s, bars(kStop, kA4), "R.......", kSixteenth * 2, 33, 92, 0.5);
  AddBassLine(tuba, s, bars(kA4, kTagBar + 1), "R.5.R.5A", kSixteenth * 2, 33, 90, 0.55);
  AddBassLine(tuba, s, bars(kTagBar + 1, kTagBar + 2), "R.R.....", kSixteenth * 2, 33, 94, 0.5);
  AddBassLine(tuba, s, bars(kFarewellBar, kLast), "R-----5-", kSixteenth * 2, 33, 82, 0.9);
  // Under the tuba's own tune the clavinet keeps the bass.
  AddBassLine(clav, s, bars(kC2, kD), "R..5R.5.", kSixteenth * 2, 36, 70, 0.5);

  constexpr std::string_view kShaker = "70:xoxoxoxoxoxoxoxo";
  constexpr std::string_view kBongoHigh = "60:..x...x.x..x....";
  constexpr std::string_view kBongoLow = "61:x.....x....x..x.";
  AddDrums(drums, s, kIntro, 2, {"36:x.....x...x.....", kShaker, kBongoHigh, kBongoLow}, 70);
  for (int section : {kA1, kA2, kA3, kA4, kA5}) {
    AddDrums(drums, s, section, 7, {"36:x.....x...x.....", "39:....x.......x...", kShaker, kBongoHigh, kBongoLow}, 74);
    AddDrums(drums, s, section + 7, 1,
             {"36:x.....x...x.....", "39:....x.......x...", "62:........x.x.xx..", "63:............xxxx"}, 74);
    AddDrums(drums, s, section, 1, {"56:x..............."}, 70);
  }
  for (int section : {kB, kB2, kB3}) {
    AddDrums(drums, s, section, 7, {"36:x.......x.......", "39:....x.......x...", "56:x.....x.....x...", kShaker}, 72);
    AddDrums(drums, s, section + 7, 1, {"36:x.......x.......", "39:....x...x.x.xxxx", kShaker}, 74);
  }
  AddDrums(drums, s, kBreak, 4,
           {"36:x.....x...x.....", "60:x.xx..x.x.xx.x.x", "61:..x..x...x..x.x.", "64:x.......x.......",
            "75:....x.......x..."},
           74);
  for (int section : {kC, kC2, kC3}) {
    AddDrums(drums, s, section, 7,
             {"36:x.......x..x....", "62:..x...x...x...x.", "63:x.....x.x.......", "56:....x.......x..."}, 70);
    AddDrums(drums, s, section + 7, 1, {"36:x.......x.......", "64:........x.x.x.x.", "63:x.x.x.x........."}, 72);
  }
  for (int section : {kD, kD2}) {
    AddDrums(drums, s, section, 7, {"36:x.....x.x.....x.", "75:x..x..x...x.x...", kShaker, "61:....x.......x..."}, 64);
    AddDrums(drums, s, section + 7, 1, {"36:x.....x.x.......", "75:x..x..x...x.x...", "62:........x.x.xxxx"}, 72);
  }
  AddDrums(drums, s, kStop, 4, {"36:x...............", "39:....x.......x...", "56:x..............."}, 66);
  AddDrums(drums, s, kTagBar, 1, {"36:x.....x...x.....", "39:....x.......x...", kShaker, kBongoHigh}, 76);
  AddDrums(drums, s, kTagBar + 1, 1, {"36:X...x...........", "39:X...x...........", "56:X...x..........."}, 68);
  AddDrums(drums, s, kFarewellBar, 2, {"70:x.x.x.x.x.x.x.x.", "61:x.......x......."}, 56);
  AddDrums(drums, s, kLast, 1, {"36:x...............", "49:x..............."}, 62);
  return s;
}

}  // namespace velmora::midi_gen
