// tk_free2: a memory, A minor and slow. The tune is made of sighs (a leaning note falling
// a step to rest), over a bass that walks down stepwise; piano with a string pad.
#include "pieces.h"

namespace velmora::midigen {

namespace {

constexpr std::string_view kTheme =
    "A4:4 C5:4 E5:6 D5:2 | C5:8 B4:8 | A4:4 C5:4 F5:6 E5:2 | D5:8 C5:8 | "
    "F5:4 D5:2 E5:2 A5:6 G5:2 | F5:8 E5:8 | F5:4 D5:2 B4:2 G#4:4 B4:4 | B4:6 A4:10 |";
constexpr std::string_view kMemory =
    "C5:4 F5:4 A5:6 G5:2 | A5:6 G5:6 D5:4 | E5:4 G5:4 B5:6 A5:2 | B5:6 A5:6 E5:4 | "
    "F5:6 E5:2 D5:4 A4:4 | B4:4 D5:4 G5:4 F5:4 | E5:6 D5:2 C5:4 A4:4 | A4:8 G#4:8 |";
constexpr std::string_view kCoda = "F5:8 E5:8 | C5:6 B4:2 A4:8 |";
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

  // Form: intro 0-1, A 2-9, B 10-17 (the remembered, brighter part), A' 18-25, coda 26-27.
  constexpr int kIntro = 0, kA = 2, kB = 10, kA2 = 18, kCodaBar = 26, kEnd = 28;
  s.tempos = {{0, 70.0}, {s.Bar(kCodaBar), 64.0}, {s.Bar(kEnd - 1), 56.0}};
  s.lengthTicks = s.Bar(kEnd);
  s.Section(kIntro, "Intro");
  s.Section(kA, "A");
  s.Section(kB, "B");
  s.Section(kA2, "A'");
  s.Section(kCodaBar, "Coda");
  s.Dynamic(kIntro, 0.94);
  s.Dynamic(kA, 1.02);
  s.Dynamic(kB, 1.06);
  s.Dynamic(kB + 5, 1.22);
  s.Dynamic(kA2, 1.08);
  s.Dynamic(kA2 + 6, 1.14);
  s.Dynamic(kCodaBar, 1.02);
  s.Dynamic(kEnd, 0.84);

  std::vector<Chord> chords;
  AppendProgression(chords, s, kIntro, "Am | Fmaj7 |");
  AppendProgression(chords, s, kA, kThemeChords);
  AppendProgression(chords, s, kB, "F | G | Em7 | Am | Dm7 | G7 | Cmaj7 F | E7sus4 E7 |");
  AppendProgression(chords, s, kA2, kThemeChords);
  AppendProgression(chords, s, kCodaBar, "Dm7 | Am |");
  auto bars = [&](int from, int to) { return Slice(chords, s.Bar(from), s.Bar(to)); };

  Part& piano = s.AddPart("Piano", 0, 0, 118, 58, 60);
  Part& oboe = s.AddPart("Oboe", 1, 68, 102, 74, 65);
  Part& strings = s.AddPart("Strings", 2, 48, 98, 70, 70);
  Part& pad = s.AddPart("Slow Strings", 3, 49, 92, 64, 80);
  Part& cello = s.AddPart("Cello", 4, 42, 100, 46, 60);

  AddMelody(piano, s, s.Bar(kA), kTheme, {68, 1.0, 0});
  AddMelody(oboe, s, s.Bar(kB), kMemory, {72, 0.97, 0});
  // The return: strings carry the tune, the piano rings it an octave above like a music box.
  AddMelody(strings, s, s.Bar(kA2), kTheme, {70, 1.0, 0});
  AddMelody(piano, s, s.Bar(kA2), kTheme, {54, 0.9, 12});
  AddMelody(piano, s, s.Bar(kCodaBar), kCoda, {60, 1.0, 0});

  Voicer arpVoices(52, 67, 3);
  AddArpeggio(piano, s, bars(kIntro, kEnd - 1), arpVoices, "B0121021", kSixteenth * 2, 36, 46, true);
  AddArpeggio(piano, s, bars(kEnd - 1, kEnd), arpVoices, "B012----", kSixteenth * 2, 36, 44, true);

  Voicer padVoices(52, 72, 4);
  AddPad(pad, bars(kA, kEnd), padVoices, 50);
  AddSwell(pad, s.Bar(kA), s.Bar(kB), 60, 80);
  AddSwell(pad, s.Bar(kB), s.Bar(kB + 5), 80, 118);
  AddSwell(pad, s.Bar(kB + 5), s.Bar(kA2), 118, 90);
  AddSwell(pad, s.Bar(kA2), s.Bar(kEnd), 90, 70);
  AddSwell(oboe, s.Bar(kB), s.Bar(kB + 5), 96, 122);
  AddSwell(oboe, s.Bar(kB + 5), s.Bar(kA2), 122, 100);

  AddBassLine(cello, s, bars(kA, kEnd), "R-------", kSixteenth * 2, 35, 58, 0.98);
  return s;
}

}  // namespace velmora::midigen
