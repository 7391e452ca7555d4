// siny018: a calm morning in the school courtyard, F major in a slow three. A nylon guitar
// carries it; clarinet and flute share the tune, a horn sings a cloudier middle in D minor,
// the flute answers in B flat, the tune comes back a step higher in G and then at home,
// and it closes on a minor plagal "amen" with the last chord left to ring.
#include "pieces.h"

namespace velmora::midi_gen {

namespace {

constexpr std::string_view kThemeOpening =
    "A4:8 G4:2 A4:2 | C5:8 Bb4:4 | A4:6 F4:2 D4:4 | E4:4 A4:4 C5:4 | D5:8 C5:2 Bb4:2 | A4:8 F4:4 |";
constexpr std::string_view kThemeAsks = "G4:4 Bb4:4 D5:4 | C5:12 |";
constexpr std::string_view kThemeAnswers = "Bb4:4 D5:4 E5:4 | F5:12 |";
constexpr std::string_view kMiddle =
    "F5:8 D5:4 | E5:8 C5:4 | C5:6 D5:2 E5:4 | F5:8 D5:2 C5:2 | D5:6 C5:2 Bb4:4 | C5:8 A4:4 | D5:4 F5:4 A5:4 | G5:8 "
    "E5:4 |";
// The horn's song in D minor, low and warm.
constexpr std::string_view kCloud =
    "D4:6 E4:2 F4:4 | G4:6 F4:2 D4:4 | E4:4 G4:4 C5:4 | A4:8 G4:2 F4:2 | D4:4 F4:4 Bb4:4 | A4:6 G4:2 F4:4 | "
    "E4:4 D4:4 E4:4 | C#4:12 |";
// The flute's answer in B flat, over a clarinet that holds the thirds beneath it.
constexpr std::string_view kBrighter =
    "D5:4 F5:4 Bb5:4 | A5:6 G5:2 F5:4 | G5:4 Bb5:4 D6:4 | C6:6 Bb5:2 A5:4 | G5:4 Bb5:4 Eb6:4 | D6:6 C6:2 Bb5:4 | "
    "C6:4 Bb5:2 A5:6 | Bb5:12 |";
constexpr std::string_view kBrighterBeneath = "F4:12 | F4:12 | Bb4:12 | A4:12 | Bb4:12 | F4:12 | Eb4:6 Eb4:6 | D4:12 |";
constexpr std::string_view kTurnToG = "G5:6 F5:2 Eb5:4 | Eb5:6 D5:2 C5:4 | D5:12 | F#5:4 A5:4 C6:4 |";
constexpr std::string_view kBackHome = "B5:6 C#6:2 E5:4 | F5:6 E5:2 E5:4 |";
constexpr std::string_view kCoda = "D5:8 C5:4 | C5:8 A4:4 | G4:4 Bb4:4 E4:4 | F4:12 | Db5:12 | C5:12 |";
constexpr std::string_view kThemeChords = "F | C/E | Dm | Am/C | Bb | F/A |";

}  // namespace

Score ComposeSiny018() {
  Score s;
  s.title = "siny018";
  s.beatsPerBar = 3;
  s.keySharps = -1;
  s.seed = 0x73696E79;
  s.loudness = 1.06;

  // Form: intro 0-3, A 4-11 (clarinet), A2 12-19 (flute), B 20-27 (strings), C 28-35 (horn,
  // D minor), C2 36-43 (flute, B flat), turn 44-47, A3 48-55 (in G), back 56-57, A4 58-65,
  // coda 66-71 ending on iv-I, the last chord 72-74 ringing out with the file ending after it.
  constexpr int kIntro = 0, kA1 = 4, kA2 = 12, kB = 20, kC = 28, kC2 = 36, kTurn = 44, kA3 = 48, kBack = 56, kA4 = 58,
                kCodaBar = 66, kAmen = 70, kLast = 72, kEnd = 75;
  s.tempos = {{0, 72.0}, {s.Bar(kAmen), 66.0}, {s.Bar(kLast), 60.0}};
  s.lengthTicks = s.Bar(kEnd);
  s.Section(kIntro, "intro");
  s.Section(kA1, "theme");
  s.Section(kA2, "theme-flute");
  s.Section(kB, "strings");
  s.Section(kC, "horn-minor");
  s.Key(kC, -1, true);
  s.Section(kC2, "brighter");
  s.Key(kC2, -2, false);
  s.Section(kTurn, "turn");
  s.Section(kA3, "theme-higher");
  s.Key(kA3, 1, false);
  s.Section(kA4, "theme-home");
  s.Key(kA4, -1, false);
  s.Section(kCodaBar, "coda");
  s.Dynamic(kIntro, 0.96);
  s.Dynamic(kA1, 1.0);
  s.Dynamic(kB, 1.06);
  s.Dynamic(kB + 6, 1.16);
  s.Dynamic(kC, 1.0);
  s.Dynamic(kC2, 1.06);
  s.Dynamic(kTurn + 3, 1.14);
  s.Dynamic(kA3, 1.12);
  s.Dynamic(kA4, 1.08);
  s.Dynamic(kCodaBar, 1.02);
  s.Dynamic(kEnd, 0.86);

  std::vector<Chord> chords;
  AppendProgression(chords, s, kIntro, "F | Bb/F | F | C7sus4 C7 |");
  AppendProgression(chords, s, kA1, std::string(kThemeChords) + "Gm7 | C7 |");
  AppendProgression(chords, s, kA2, std::string(kThemeChords) + "Gm7:8 C7:4 | F |");
  AppendProgression(chords, s, kB, "Bb | C | Am7 | Dm7 | Gm7 | Am7 | Bbmaj7 | C7 |");
  AppendProgression(chords, s, kC, "Dm | Gm | C | F | Bb | Gm7 | A7sus4 | A7 |");
  AppendProgression(chords, s, kC2, "Bb | F/A | Gm | Dm | Eb | Bb/D | Cm7 F7 | Bb |");
  AppendProgression(chords, s, kTurn, "Eb | Cm7 | D7sus4 | D7 |");
  AppendProgression(chords, s, kA3, "G | D/F# | Em | Bm/D | C | G/B | Am7:8 D7:4 | G |");
  AppendProgression(chords, s, kBack, "Em7 A7 | Dm7 C7 |");
  AppendProgression(chords, s, kA4, std::string(kThemeChords) + "Gm7:8 C7:4 | F |");
  AppendProgression(chords, s, kCodaBar, "Bb | F/A | Gm7:8 C7:4 | F | Bbm/F | F | F | F | F |");
  auto bars = [&](int from, int to) { return Slice(chords, s.Bar(from), s.Bar(to)); };

  Part& guitar = s.AddPart("Nylon Guitar", 0, 24, 116, 58, 50);
  Part& clarinet = s.AddPart("Clarinet", 1, 71, 100, 70, 60);
  Part& flute = s.AddPart("Flute", 2, 73, 104, 54, 65);
  Part& strings = s.AddPart("Strings", 3, 48, 96, 76, 70);
  Part& horn = s.AddPart("Horn", 4, 60, 100, 46, 65);
  Part& highGuitar = s.AddPart("Nylon Guitar (high)", 5, 24, 100, 84, 70);
  // The bass is the string section's own low voice: the same instrument, no more samples in memory.
  Part& bass = s.AddPart("Low Strings", 6, 48, 100, 64, 55);

  AddMelody(clarinet, s, s.Bar(kA1), std::string(kThemeOpening) + std::string(kThemeAsks), {72, 0.96, 0});
  AddMelody(flute, s, s.Bar(kA2), std::string(kThemeOpening) + std::string(kThemeAnswers), {72, 0.95, 0});
  AddMelody(highGuitar, s, s.Bar(kA2 + 4), "r:12 | r:8 A5:2 C6:2 | D6:8 E6:4 | F6:12 |", {56, 1.0, 0});
  AddMelody(strings, s, s.Bar(kB), kMiddle, {72, 1.0, 0});
  AddMelody(horn, s, s.Bar(kC), kCloud, {76, 0.98, 0});
  AddMelody(flute, s, s.Bar(kC2), kBrighter, {70, 0.95, 0});
  AddMelody(clarinet, s, s.Bar(kC2), kBrighterBeneath, {58, 1.0, 0});
  AddMelody(flute, s, s.Bar(kTurn), kTurnToG, {70, 0.95, 0});
  AddMelody(flute, s, s.Bar(kA3), std::string(kThemeOpening) + std::string(kThemeAnswers), {74, 0.95, 2});
  AddMelody(strings, s, s.Bar(kA3), std::string(kThemeOpening) + std::string(kThemeAnswers), {60, 1.0, -10});
  AddMelody(flute, s, s.Bar(kBack), kBackHome, {70, 0.95, 0});
  AddMelody(flute, s, s.Bar(kA4), std::string(kThemeOpening) + std::string(kThemeAnswers), {72, 0.95, 0});
  AddMelody(clarinet, s, s.Bar(kA4), std::string(kThemeOpening) + std::string(kThemeAnswers), {62, 0.95, -12});
  AddMelody(clarinet, s, s.Bar(kCodaBar), kCoda, {66, 1.0, 0});
  // The last chord, strummed slowly from the bottom up.
  AddRolledChord(highGuitar, s.Bar(kLast), "F3 C4 F4 A4 C5 F5", kSixteenth / 2, s.Bar(kLast + 2), 66);

  // The guitar picks broken chords throughout and strikes the last chord once, letting it ring.
  Voicer guitarVoices(53, 69, 3);
  AddArpeggio(guitar, s, bars(kIntro, kLast), guitarVoices, "B01210", kSixteenth * 2, 41, 56, true);
  AddArpeggio(guitar, s, bars(kLast, kLast + 2), guitarVoices, "B012--", kSixteenth * 2, 41, 54, true);
  Voicer highVoices(60, 79, 3);
  AddArpeggio(highGuitar, s, bars(kTurn, kA3), highVoices, "012321", kSixteenth * 2, 48, 52, true);

  // Strings hold the harmony from the middle on, swelling with each section; the horn's
  // section is left to horn, guitar and bass alone.
  Voicer padVoices(55, 74, 4);
  AddPad(strings, bars(kA2, kB), padVoices, 44);
  AddPad(strings, bars(kC2, kA3), padVoices, 48);
  AddPad(strings, bars(kA4, kLast + 2), padVoices, 50);
  AddSwell(strings, s.Bar(kA2), s.Bar(kB), 60, 90);
  AddSwell(strings, s.Bar(kB), s.Bar(kB + 6), 90, 118);
  AddSwell(strings, s.Bar(kB + 6), s.Bar(kC), 118, 100);
  AddSwell(strings, s.Bar(kC2), s.Bar(kA3), 70, 110);
  AddSwell(strings, s.Bar(kA3), s.Bar(kA4), 105, 105);
  AddSwell(strings, s.Bar(kA4), s.Bar(kLast), 95, 80);
  AddSwell(strings, s.Bar(kLast), s.Bar(kLast + 2), 80, 30);

  AddBassLine(bass, s, bars(kA1, kC), "R-----", kSixteenth * 2, 36, 58, 0.98);
  AddBassLine(bass, s, bars(kC, kC2), "R---5-", kSixteenth * 2, 36, 60, 0.98);
  AddBassLine(bass, s, bars(kC2, kLast), "R-----", kSixteenth * 2, 36, 58, 0.98);
  AddBassLine(bass, s, bars(kLast, kLast + 2), "R--", kSixteenth * 4, 36, 56, 0.98);
  return s;
}

}  // namespace velmora::midi_gen
