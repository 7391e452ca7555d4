// tako: Rusa's theme, a slow waltz in D minor, as old-fashioned as she is. An ocarina
// sings it over a guitar's waltz and a vibraphone's shimmer; the bench talk warms to F,
// the letters come back on a music box in B flat, a light turn teases, the fifty years
// are told in G minor on a low clarinet, and the relief of "there is still time" turns to
// B flat. Then the waltz lifts into D major for the harbour, steps out in G for the
// arcade with a tambourine and a triangle, and closes in D on a ringing chord.
#include "pieces.h"

namespace velmora::midi_gen {

namespace {

// Her theme, in D minor, and its answer.
constexpr std::string_view kTheme =
    "A4:6 D5:2 E5:2 F5:2 | E5:4 D5:4 A4:4 | Bb4:6 D5:2 G5:4 | F5:8 E5:4 | "
    "D5:6 F5:2 A5:4 | G5:4 F5:4 E5:4 | F5:4 E5:4 D5:2 C#5:2 | D5:12 |";
constexpr std::string_view kAnswer =
    "F5:6 G5:2 A5:2 Bb5:2 | A5:4 G5:4 F5:4 | D5:6 E5:2 F5:4 | E5:8 C5:4 | "
    "Bb4:6 D5:2 G5:4 | F5:4 E5:4 D5:4 | C#5:4 E5:4 A5:4 | D5:8 C5:4 |";
// The bench: a warmer tune in F, which the letters and the relief take up in B flat and
// the arcade in G.
constexpr std::string_view kBenchOpen = "C5:6 F5:2 A5:4 | G5:6 F5:2 E5:4 | F5:4 D5:4 Bb4:4 | C5:12 |";
constexpr std::string_view kBenchClose = "A4:6 C5:2 F5:4 | E5:6 D5:2 C5:4 | D5:4 Bb4:4 G4:4 | A4:8 C5:4 |";
// The arcade's second close, in G, turning to the dominant of D for the evening.
constexpr std::string_view kArcadeClose = "B4:6 D5:2 G5:4 | F#5:6 E5:2 D5:4 | E5:4 C5:4 A4:4 | C#5:8 E5:4 |";
constexpr std::string_view kBenchAnswers = "r:12 | r:8 C6:2 A5:2 | r:12 | r:4 G5:2 A5:2 C6:4 |";
// A light turn, and a polite cough to end it.
constexpr std::string_view kTeasing =
    "D6:2 r:2 F6:2 r:2 A6:2 r:2 | G6:2 r:2 F6:2 r:2 E6:4 | F6:2 r:2 D6:2 r:2 Bb5:2 r:2 | C6:2 D6:2 C6:2 r:6 | "
    "r:4 F#6:2 r:6 |";
// The letters' close, a bar shorter, and the relief's, turning to the dominant of D.
constexpr std::string_view kLettersClose = "A4:6 C5:2 F5:4 | E5:6 D5:2 C5:4 | D5:4 C5:4 A4:4 |";
constexpr std::string_view kReliefClose = "D5:4 Bb4:4 G4:4 | G#4:8 B4:4 |";
constexpr std::string_view kConfessionTurn = "G5:6 F5:2 Eb5:4 | Eb5:6 D5:2 C5:4 | D5:8 Bb4:4 | C5:8 A4:4 |";
// Her theme in D major, for the harbour, and the lift that crowns it.
constexpr std::string_view kThemeMajor =
    "A4:6 D5:2 E5:2 F#5:2 | E5:4 D5:4 A4:4 | B4:6 D5:2 G5:4 | F#5:8 E5:4 | "
    "D5:6 F#5:2 A5:4 | G5:4 F#5:4 E5:4 | F#5:4 E5:4 D5:2 C#5:2 | D5:12 |";
constexpr std::string_view kLift = "B5:6 A5:2 F#5:4 | G5:4 A5:4 B5:4 | D6:8 C#6:4 | D6:12 |";
constexpr std::string_view kCoda = "B4:8 D5:4 | Bb4:8 D5:4 | A4:6 F#4:2 A4:4 | G4:6 E4:2 C#5:4 | D5:12 | D5:12 |";
constexpr std::string_view kIntroMotif = "A5:2 D6:2 F6:8 | r:12 | E6:2 C#6:2 A5:8 |";

constexpr std::string_view kThemeChords = "Dm | A7 | Gm | A7 | Dm | C7 | Bb A7 | Dm |";
constexpr std::string_view kAnswerChords = "F | C/E | Dm | C | Gm | A7sus4 A7 | A7 | Dm C7 |";
constexpr std::string_view kMajorChords = "D | A7 | G | A7 | D | Em7 | G A7 | D |";

std::string Join(std::string_view a, std::string_view b) { return std::string(a) + std::string(b); }

}  // namespace

Score ComposeTako() {
  Score s;
  s.title = "tako";
  s.beatsPerBar = 3;
  s.keySharps = -1;
  s.minor = true;
  s.seed = 0x74616B6F;
  s.loudness = 1.2;

  // A waltz at 80 a minute, 2.25 s a bar: at the reading pace the bench section begins
  // as the two sit down, the letters as she takes them out, the fifty years as she tells
  // them, the harbour as the two come down to it and the arcade as Oltan calls at the shop.
  constexpr int kIntro = 0, kThemeBar = 3, kAnswerBar = 11, kBenchBar = 19, kBench2 = 27, kLetters = 35,
                kTeasingBar = 42, kConfession = 47, kStillTime = 59, kHarbour = 65, kArcade = 77, kArcade2 = 85,
                kEvening = 93, kCodaBar = 101, kRing = 107, kEnd = 109;
  s.tempos = {{0, 80.0}, {s.Bar(kCodaBar + 4), 72.0}, {s.Bar(kRing), 62.0}};
  s.lengthTicks = s.Bar(kEnd) + 2 * kTicksPerQuarter;
  s.Section(kIntro, "intro");
  s.Section(kThemeBar, "rusa-theme");
  s.Section(kBenchBar, "bench");
  s.Key(kBenchBar, -1, false);
  s.Section(kLetters, "letters");
  s.Key(kLetters, -2, false);
  s.Section(kTeasingBar, "teasing");
  s.Section(kConfession, "fifty-years");
  s.Key(kConfession, -2, true);
  s.Section(kStillTime, "still-time");
  s.Key(kStillTime, -2, false);
  s.Section(kHarbour, "harbour");
  s.Key(kHarbour, 2, false);
  s.Section(kArcade, "arcade");
  s.Key(kArcade, 1, false);
  s.Section(kEvening, "evening");
  s.Key(kEvening, 2, false);
  s.Section(kCodaBar, "coda");
  s.Dynamic(kIntro, 0.9);
  s.Dynamic(kThemeBar, 0.88);
  s.Dynamic(kBenchBar, 0.94);
  s.Dynamic(kLetters, 0.86);
  s.Dynamic(kTeasingBar, 0.9);
  s.Dynamic(kConfession, 0.86);
  s.Dynamic(kStillTime, 0.94);
  s.Dynamic(kHarbour, 0.9);
  s.Dynamic(kHarbour + 11, 0.98);
  s.Dynamic(kArcade, 0.94);
  s.Dynamic(kEvening, 0.9);
  s.Dynamic(kCodaBar, 0.86);
  s.Dynamic(kEnd, 0.76);

  std::vector<Chord> chords;
  auto progression = [&](int bar, std::string_view text) { AppendProgression(chords, s, bar, text); };
  progression(kIntro, "Dm | Gm6 | A7 |");
  progression(kThemeBar, kThemeChords);
  progression(kAnswerBar, kAnswerChords);
  progression(kBenchBar, "F | C/E | Bb | C7 | Dm | Am | Gm7 | C7 |");
  progression(kBench2, "F | C/E | Bb | C7 | Dm | Am | Gm7 | F7 |");
  progression(kLetters, "Bb | F/A | Eb | F7 | Gm | Dm | Cm7 F7 |");
  progression(kTeasingBar, "Bb | F/A | Eb | F7 | D7 |");
  progression(kConfession, "Gm | D7 | Cm | D7 | Gm | F7 | Eb D7 | Gm | Eb | Cm7 | Gm | F7 |");
  progression(kStillTime, "Bb | F/A | Eb | F7 | Cm7 | A7 |");
  progression(kHarbour, kMajorChords);
  progression(kHarbour + 8, "Bm | G | A7 | D |");
  progression(kArcade, "G | D/F# | C | D7 | Em | Bm | Am7 | D7 |");
  progression(kArcade2, "G | D/F# | C | D7 | Em | Bm | Am7 | A7 |");
  progression(kEvening, kMajorChords);
  progression(kCodaBar, "G | Gm | D/A | A7 | D | D |");
  progression(kRing, "D | D |");
  auto bars = [&](int from, int to) { return Slice(chords, s.Bar(from), s.Bar(to)); };

  Part& ocarina = s.AddPart("Ocarina", 0, 79, 104, 70, 60);
  Part& clarinet = s.AddPart("Clarinet", 1, 71, 96, 54, 60);
  Part& vibes = s.AddPart("Vibraphone", 2, 11, 92, 84, 70);
  Part& musicBox = s.AddPart("Music Box", 3, 10, 96, 76, 75);
  Part& guitar = s.AddPart("Nylon Guitar", 4, 24, 108, 44, 50);
  Part& piano = s.AddPart("Piano", 5, 0, 88, 60, 60);
  // Held chords on the clarinet's own samples: no more memory for them.
  Part& choir = s.AddPart("Clarinet Choir", 6, 71, 72, 64, 70);
  Part& drums = s.AddPart("Percussion", kDrumChannel, 0, 80, 64, 50);

  // The tune: the ocarina for her theme and the harbour, the clarinet for the answer, the
  // bench, the fifty years (low) and the arcade; the music box for the letters and the
  // evening; the vibraphone teases.
  const std::string kBench = Join(kBenchOpen, kBenchClose);
  AddMelody(musicBox, s, s.Bar(kIntro), kIntroMotif, {80, 0.9, 0});
  AddMelody(ocarina, s, s.Bar(kThemeBar), kTheme, {80, 0.95, 0});
  AddMelody(clarinet, s, s.Bar(kAnswerBar), kAnswer, {76, 0.95, 0});
  AddMelody(ocarina, s, s.Bar(kAnswerBar + 4), "r:12 | r:12 | r:8 E5:4 | F5:8 E5:4 |", {62, 0.95, 0});
  AddMelody(clarinet, s, s.Bar(kBenchBar), kBench, {80, 0.95, 0});
  AddMelody(vibes, s, s.Bar(kBenchBar), kBenchAnswers, {70, 1.0, 0});
  AddMelody(ocarina, s, s.Bar(kBench2), kBench, {80, 0.95, 0});
  AddMelody(clarinet, s, s.Bar(kBench2), kBench, {62, 0.95, -12});
  AddMelody(musicBox, s, s.Bar(kLetters), Join(kBenchOpen, kLettersClose), {84, 0.9, 17});
  AddMelody(vibes, s, s.Bar(kLetters), Join(kBenchOpen, kLettersClose), {54, 0.9, 5});
  AddMelody(vibes, s, s.Bar(kTeasingBar), kTeasing, {76, 0.6, -12});
  AddMelody(clarinet, s, s.Bar(kConfession), kTheme, {80, 0.97, -7});
  AddMelody(ocarina, s, s.Bar(kConfession + 8), kConfessionTurn, {76, 0.95, 0});
  AddMelody(clarinet, s, s.Bar(kStillTime), Join(kBenchOpen, kReliefClose), {80, 0.95, 5});
  AddMelody(ocarina, s, s.Bar(kStillTime + 4), kReliefClose, {60, 0.95, 17});
  AddMelody(ocarina, s, s.Bar(kHarbour), kThemeMajor, {82, 0.95, 0});
  AddMelody(clarinet, s, s.Bar(kHarbour), kThemeMajor, {70, 0.95, -12});
  AddMelody(ocarina, s, s.Bar(kHarbour + 8), kLift, {86, 0.95, 0});
  AddMelody(clarinet, s, s.Bar(kHarbour + 8), kLift, {76, 0.95, -12});
  AddMelody(clarinet, s, s.Bar(kArcade), kBench, {84, 0.9, 2});
  AddMelody(vibes, s, s.Bar(kArcade), kBenchAnswers, {70, 1.0, 2});
  AddMelody(ocarina, s, s.Bar(kArcade2), Join(kBenchOpen, kArcadeClose), {84, 0.9, 0});
  AddMelody(piano, s, s.Bar(kArcade2), Join(kBenchOpen, kArcadeClose), {64, 0.9, 12});
  AddMelody(musicBox, s, s.Bar(kEvening), kThemeMajor, {84, 0.9, 12});
  AddMelody(clarinet, s, s.Bar(kEvening), kThemeMajor, {60, 0.95, -12});
  AddMelody(ocarina, s, s.Bar(kCodaBar), kCoda, {76, 0.97, 0});

  // The waltz: the guitar's bass on the first beat and its chord on the other two; the
  // vibraphone's broken chords where the music is hushed; the piano's under the fifty years.
  Voicer guitarVoices(55, 69, 3);
  AddBassLine(guitar, s, bars(kThemeBar, kRing), "R-----", kSixteenth * 2, 38, 72, 0.9);
  AddComp(guitar, s, bars(kThemeBar, kLetters), guitarVoices, "..x.x.", kSixteenth * 2, 58, 0.6);
  AddComp(guitar, s, bars(kTeasingBar, kConfession), guitarVoices, "..x.x.", kSixteenth * 2, 58, 0.3);
  AddComp(guitar, s, bars(kStillTime, kEvening), guitarVoices, "..x.x.", kSixteenth * 2, 60, 0.6);
  AddComp(guitar, s, bars(kEvening, kRing), guitarVoices, "..x...", kSixteenth * 2, 54, 0.8);
  Voicer vibesVoices(62, 79, 3);
  AddArpeggio(vibes, s, bars(kIntro, kThemeBar), vibesVoices, "0-1-2-", kSixteenth * 2, 50, 60, true);
  AddArpeggio(vibes, s, bars(kThemeBar, kBenchBar), vibesVoices, "..0.2.", kSixteenth * 2, 50, 52, false);
  AddArpeggio(vibes, s, bars(kHarbour, kArcade), vibesVoices, "0.1.2.1.2.1.", kSixteenth, 50, 56, false);
  AddArpeggio(vibes, s, bars(kEvening, kRing), vibesVoices, "..0.2.", kSixteenth * 2, 50, 50, false);
  Voicer pianoVoices(55, 72, 3);
  AddArpeggio(piano, s, bars(kLetters, kTeasingBar), pianoVoices, "B.0.1.2.1.0.", kSixteenth, 38, 54, true);
  AddArpeggio(piano, s, bars(kConfession, kStillTime), pianoVoices, "B.0.1.2.1.0.", kSixteenth, 36, 58, true);
  AddComp(piano, s, bars(kArcade, kEvening), pianoVoices, "..x.x.", kSixteenth * 2, 54, 0.5);

  // Held chords under her theme's answer, the fifty years, the relief and the harbour.
  Voicer choirVoices(53, 72, 4);
  AddPad(choir, bars(kIntro + 1, kThemeBar), choirVoices, 50);
  AddPad(choir, bars(kAnswerBar, kBenchBar), choirVoices, 52);
  AddPad(choir, bars(kConfession, kArcade), choirVoices, 56);
  AddPad(choir, bars(kEvening, kEnd), choirVoices, 54);
  AddSwell(choir, s.Bar(kConfession), s.Bar(kStillTime), 80, 100);
  AddSwell(choir, s.Bar(kHarbour), s.Bar(kArcade), 84, 104);
  AddSwell(choir, s.Bar(kRing), s.Bar(kEnd), 100, 40);

  // The last chord, rolled on guitar and vibraphone and left to ring.
  AddRolledChord(guitar, s.Bar(kRing), "D2 A2 D3 F#3 A3 D4", kSixteenth / 2, s.Bar(kEnd), 70);
  AddRolledChord(vibes, s.Bar(kRing), "D5 F#5 A5 D6", kSixteenth, s.Bar(kEnd), 62);

  // Percussion only where the town comes in: a triangle at the harbour, and the arcade's
  // tambourine and wood block, light, on the waltz's second and third beats.
  AddDrums(drums, s, kIntro, 1, {"81:x....."}, 50);
  for (int bar = kHarbour; bar < kArcade; bar += 2) {
    AddDrums(drums, s, bar, 1, {"81:x....."}, 54);
  }
  AddDrums(drums, s, kArcade, 16, {"54:..x.x.", "76:x....."}, 44);
  AddDrums(drums, s, kArcade2 - 1, 1, {"54:..x.xx", "81:x....."}, 56);
  AddDrums(drums, s, kEvening, 1, {"81:x....."}, 48);
  return s;
}

}  // namespace velmora::midi_gen
