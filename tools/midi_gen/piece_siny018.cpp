// siny018: a calm morning in the school courtyard, F major in a slow three. Piano broken
// chords carry it; the strings and then the flute take the tune, and it settles at the end.
#include "pieces.h"

namespace velmora::midigen {

namespace {

constexpr std::string_view kThemeOpening =
    "A4:8 G4:2 A4:2 | C5:8 Bb4:4 | A4:6 F4:2 D4:4 | E4:4 A4:4 C5:4 | D5:8 C5:2 Bb4:2 | A4:8 F4:4 |";
constexpr std::string_view kThemeAsks = "G4:4 Bb4:4 D5:4 | C5:12 |";
constexpr std::string_view kThemeAnswers = "Bb4:4 D5:4 E5:4 | F5:12 |";
constexpr std::string_view kMiddle =
    "F5:8 D5:4 | E5:8 C5:4 | C5:6 D5:2 E5:4 | F5:8 D5:2 C5:2 | D5:6 C5:2 Bb4:4 | C5:8 A4:4 | D5:4 F5:4 A5:4 | G5:8 E5:4 |";
constexpr std::string_view kCoda = "D5:8 C5:4 | C5:8 A4:4 | G4:4 Bb4:4 E4:4 | F4:12 |";
constexpr std::string_view kThemeChords = "F | C/E | Dm | Am/C | Bb | F/A |";

}  // namespace

Score ComposeSiny018() {
  Score s;
  s.title = "siny018";
  s.beatsPerBar = 3;
  s.keySharps = -1;
  s.seed = 0x73696E79;
  s.loudness = 1.25;

  // Form: intro 0-1, A 2-9, B 10-17, A' 18-25, coda 26-29 with a gentle slowing.
  constexpr int kIntro = 0, kA = 2, kB = 10, kA2 = 18, kCodaBar = 26, kEnd = 30;
  s.tempos = {{0, 72.0}, {s.Bar(kEnd - 2), 66.0}, {s.Bar(kEnd - 1), 58.0}};
  s.lengthTicks = s.Bar(kEnd);
  s.Section(kIntro, "Intro");
  s.Section(kA, "A");
  s.Section(kB, "B");
  s.Section(kA2, "A'");
  s.Section(kCodaBar, "Coda");
  s.Dynamic(kIntro, 0.96);
  s.Dynamic(kA, 1.02);
  s.Dynamic(kB, 1.06);
  s.Dynamic(kB + 6, 1.18);
  s.Dynamic(kA2, 1.10);
  s.Dynamic(kCodaBar, 1.06);
  s.Dynamic(kEnd, 0.88);

  std::vector<Chord> chords;
  AppendProgression(chords, s, kIntro, "F | Bb/F |");
  AppendProgression(chords, s, kA, std::string(kThemeChords) + "Gm7 | C7 |");
  AppendProgression(chords, s, kB, "Bb | C | Am7 | Dm7 | Gm7 | Am7 | Bbmaj7 | C7 |");
  AppendProgression(chords, s, kA2, std::string(kThemeChords) + "Gm7:8 C7:4 | F |");
  AppendProgression(chords, s, kCodaBar, "Bb | F/A | Gm7:8 C7:4 | F |");
  auto bars = [&](int from, int to) { return Slice(chords, s.Bar(from), s.Bar(to)); };

  Part& piano = s.AddPart("Piano", 0, 0, 118, 60, 55);
  Part& strings = s.AddPart("Strings", 1, 48, 104, 76, 70);
  Part& flute = s.AddPart("Flute", 2, 73, 110, 54, 65);
  Part& pad = s.AddPart("Slow Strings", 3, 49, 90, 64, 75);
  Part& cello = s.AddPart("Cello", 4, 42, 98, 48, 55);

  // The piano sings first, an octave up where it is clear of its own broken chords.
  AddMelody(piano, s, s.Bar(kA), std::string(kThemeOpening) + std::string(kThemeAsks), {66, 0.98, 12});
  AddMelody(strings, s, s.Bar(kB), kMiddle, {70, 1.0, 0});
  AddMelody(flute, s, s.Bar(kA2), std::string(kThemeOpening) + std::string(kThemeAnswers), {72, 0.95, 0});
  AddMelody(piano, s, s.Bar(kA2 + 4), "r:12 | r:8 A5:2 C6:2 | D6:8 E6:4 | F6:12 |", {50, 0.98, 0});
  AddMelody(piano, s, s.Bar(kCodaBar), kCoda, {62, 1.0, 12});

  Voicer arpVoices(53, 70, 3);
  AddArpeggio(piano, s, bars(kIntro, kEnd - 1), arpVoices, "B01210", kSixteenth * 2, 41, 50, true);
  AddArpeggio(piano, s, bars(kEnd - 1, kEnd), arpVoices, "B012--", kSixteenth * 2, 41, 48, true);

  Voicer padVoices(55, 74, 4);
  AddPad(pad, bars(kB, kEnd), padVoices, 52);
  AddSwell(pad, s.Bar(kB), s.Bar(kB + 4), 60, 100);
  AddSwell(pad, s.Bar(kB + 4), s.Bar(kA2), 100, 80);
  AddSwell(pad, s.Bar(kA2), s.Bar(kEnd), 85, 70);
  AddSwell(strings, s.Bar(kB), s.Bar(kB + 6), 90, 118);
  AddSwell(strings, s.Bar(kB + 6), s.Bar(kA2), 118, 100);

  AddBassLine(cello, s, bars(kA, kEnd), "R-----", kSixteenth * 2, 36, 56, 0.98);
  return s;
}

}  // namespace velmora::midigen
