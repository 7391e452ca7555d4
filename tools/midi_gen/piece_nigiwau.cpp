// nigiwau: a summer remembered, D major, unhurried. It loops under the first morning and
// evening and plays once more under the festival night, so it carries both: a tune on the
// major pentatonic for the flute, like a festival flute heard from a few streets away, with
// wind chimes, wood blocks and soft low drums for the festival's colour and no march; a
// memory in B minor on the glockenspiel, the lanterns' swell in G, and then a close that
// grows quiet bar by bar (the hill, a promise, dusk) so that whoever climbs away from the
// festival hears it fall behind. The last chord rings on past the file's end, on slow
// strings and a wind chime's shimmer struck as the file ends, so that the loop's restart,
// up to a second later, comes while it still sounds.
#include "pieces.h"

namespace velmora::midi_gen {

namespace {

constexpr std::string_view kTheme =
    "F#5:6 E5:2 D5:4 B4:4 | A4:6 B4:2 D5:8 | E5:6 F#5:2 A5:4 F#5:4 | E5:12 r:4 | "
    "B5:6 A5:2 F#5:4 E5:4 | D5:6 E5:2 F#5:4 A5:4 | B4:4 D5:4 E5:4 F#5:2 E5:2 | D5:12 r:4 |";
// The answer, higher, for the festival; it ends turning to B minor.
constexpr std::string_view kAnswer =
    "A5:4 B5:4 D6:6 B5:2 | A5:4 F#5:4 E5:4 D5:4 | E5:4 F#5:4 A5:6 F#5:2 | E5:2 D5:2 B4:4 A4:8 | "
    "B4:4 D5:4 E5:6 F#5:2 | A5:6 B5:2 A5:2 F#5:2 E5:4 | D5:8 r:4 A#4:4 |";
// A festival flute's call, with its grace notes, heard before the tune.
constexpr std::string_view kCall = "r:16 | r:8 A5:1 B5:1 A5:2 F#5:4 | E5:2 D5:2 E5:4 A4:8 | r:16 |";
// Wind chimes: a few high notes of the scale, never on the beat twice alike.
constexpr std::string_view kChimes =
    "A6:3 F#6:2 r:3 B6:2 r:6 | r:4 E6:3 r:1 A6:2 D7:2 r:4 | F#6:2 r:4 B6:3 r:3 E6:2 r:2 | r:6 A6:2 F#6:2 r:6 |";
constexpr std::string_view kMemory =
    "F#5:4 D5:4 B4:8 | C#5:4 D5:2 E5:2 D5:8 | E5:4 F#5:4 G5:4 A5:4 | F#5:12 r:4 | "
    "B5:4 A5:4 F#5:4 D5:4 | E5:4 D5:4 B4:8 | C#5:4 D5:4 E5:4 F#5:2 E5:2 | D5:12 r:4 |";
constexpr std::string_view kMemoryBeneath =
    "D5:16 | B4:16 | B4:8 C#5:8 | A#4:16 | D5:16 | B4:16 | G4:8 G4:8 | A4:8 C5:8 |";
constexpr std::string_view kLanterns =
    "B5:4 A5:4 G5:4 D5:4 | E5:4 G5:4 A5:4 B5:4 | C6:6 B5:2 A5:4 D6:4 | E6:6 D6:2 B5:4 G5:4 | A5:6 G5:2 A5:8 |";
constexpr std::string_view kHill =
    "F#5:8 E5:4 D5:4 | B4:8 A4:8 | D5:8 E5:4 F#5:4 | E5:16 | F#5:8 A5:4 B5:4 | A5:8 F#5:8 | E5:8 D5:4 E5:4 | "
    "F#5:16 |";
constexpr std::string_view kPromise =
    "A5:6 B5:2 A5:4 F#5:4 | E5:6 F#5:2 D5:8 | B4:4 D5:4 E5:4 F#5:4 | E5:8 r:8 | D5:4 E5:4 F#5:4 A5:4 | F#5:16 |";
constexpr std::string_view kPromiseBeneath = "r:16 | r:8 A4:8 | G4:8 A4:8 | C#5:8 r:8 | B4:8 C#5:8 | A4:16 |";
constexpr std::string_view kDusk =
    "F#5:6 E5:2 D5:4 B4:4 | A4:6 B4:2 D5:8 | E5:6 F#5:2 A5:4 F#5:4 | E5:16 | "
    "B4:8 A4:8 | D5:16 |";

constexpr std::string_view kThemeChords = "D | Bm7 | Em7 | A7sus4 A7 | Gmaj7 | D/F# | Em7 A7 | D |";

}  // namespace

Score ComposeNigiwau() {
  Score s;
  s.title = "nigiwau";
  s.beatsPerBar = 4;
  s.keySharps = 2;
  s.seed = 0x6E696769;
  s.loudness = 1.2;

  // 53 bars in 145 s, about 88 a minute: at the reading pace the first lantern of the
  // festival night falls in the lanterns' swell and the climb and the promise on the hill in
  // the hill and promise sections; when the piece loops, its second time round puts the
  // hill section under the hill at sunset too. A whole number of seconds, so that the
  // watcher's once-a-second question comes round to the same place on every pass. Its first
  // time round the quiet close falls under the morning's chatter in Oltan's room: the same
  // seconds of the piece fall under the climb to the hill on the festival night, which must
  // hear the festival fall away, so the morning hears a gentle close rather than a lively one.
  // The main tune's section is named "theme", for it plays on summer evenings as well.
  constexpr int kIntro = 0, kThemeBar = 4, kFestival = 12, kMemoryBar = 19, kLanternsBar = 27, kHillBar = 32,
                kPromiseBar = 40, kDuskBar = 46, kRing = 52, kEnd = 53;
  constexpr double kSeconds = 145.0;
  s.tempos = {{0, kEnd * s.beatsPerBar * 60.0 / kSeconds}};
  s.lengthTicks = s.Bar(kEnd);
  s.Section(kIntro, "intro");
  s.Section(kThemeBar, "theme");
  s.Section(kFestival, "festival");
  s.Section(kMemoryBar, "memory");
  s.Key(kMemoryBar, 2, true);
  s.Section(kLanternsBar, "lanterns");
  s.Key(kLanternsBar, 1, false);
  s.Section(kHillBar, "hill");
  s.Key(kHillBar, 2, false);
  s.Section(kPromiseBar, "promise");
  s.Section(kDuskBar, "dusk");
  s.Dynamic(kIntro, 0.96);
  s.Dynamic(kThemeBar, 0.96);
  s.Dynamic(kFestival, 1.04);
  s.Dynamic(kMemoryBar - 1, 1.04);
  s.Dynamic(kMemoryBar, 0.98);
  s.Dynamic(kLanternsBar, 0.98);
  s.Dynamic(kLanternsBar + 3, 1.1);
  s.Dynamic(kHillBar - 1, 1.0);
  s.Dynamic(kHillBar, 0.72);
  s.Dynamic(kPromiseBar, 0.76);
  s.Dynamic(kDuskBar, 0.84);
  s.Dynamic(kRing, 0.84);
  s.Dynamic(kEnd, 0.9);

  std::vector<Chord> chords;
  auto progression = [&](int bar, std::string_view text) { AppendProgression(chords, s, bar, text); };
  progression(kIntro, "D | Gmaj7/D | D | A7sus4 |");
  progression(kThemeBar, kThemeChords);
  progression(kFestival, "G | D/F# | Em7 | A7sus4 A7 | Bm7 | Em7 A7 | D F#7 |");
  progression(kMemoryBar, "Bm | Gmaj7 | Em7 | F#7sus4 F#7 | Bm7 | Gmaj7 | Em7 A7 | D D7 |");
  progression(kLanternsBar, "G | Em7 | Cmaj7 D | Em7 C | A7sus4 A7 |");
  progression(kHillBar, "D | Bm7 | Gmaj7 | A7sus4 | Bm7 | F#m7 | Gmaj7 A7 | D |");
  progression(kPromiseBar, "Gmaj7 | D/F# | Em7 | A7sus4 A7 | Gmaj7 | D |");
  progression(kDuskBar, "Gmaj7 | D/F# | Em7 | A7sus4 | Gmaj7 | D |");
  progression(kRing, "Dadd9 |");
  auto bars = [&](int from, int to) { return Slice(chords, s.Bar(from), s.Bar(to)); };

  Part& flute = s.AddPart("Flute", 0, 73, 100, 70, 55);
  Part& clarinet = s.AddPart("Clarinet", 1, 71, 84, 50, 55);
  Part& glock = s.AddPart("Wind Chimes", 2, 9, 70, 88, 70);
  Part& guitar = s.AddPart("Nylon Guitar", 3, 24, 104, 40, 50);
  Part& piano = s.AddPart("Piano", 4, 0, 100, 56, 55);
  Part& strings = s.AddPart("Strings", 5, 48, 80, 64, 70);
  Part& bass = s.AddPart("Bass", 6, 33, 92, 64, 30);
  Part& drums = s.AddPart("Festival Drums", kDrumChannel, 0, 84, 64, 45);
  // The string section's slow-bowed sound for the held chords: the same samples, no more memory.
  Part& pad = s.AddPart("Slow Strings", 7, 49, 84, 64, 70);

  // The tune: the flute's call and the theme, the answer with the clarinet an octave under
  // it, the memory on the glockenspiel, the lanterns on strings and flute together, the
  // hill on the flute alone, the promise shared, and dusk on the piano.
  MelodyStyle lead{80, 0.94, 0};
  AddMelody(flute, s, s.Bar(kIntro), kCall, {74, 0.9, 0});
  AddMelody(flute, s, s.Bar(kThemeBar), kTheme, lead);
  AddMelody(flute, s, s.Bar(kFestival), kAnswer, {84, 0.92, 0});
  AddMelody(clarinet, s, s.Bar(kFestival), kAnswer, {70, 0.92, -12});
  AddMelody(glock, s, s.Bar(kMemoryBar), kMemory, {92, 0.5, 12});
  AddMelody(flute, s, s.Bar(kMemoryBar), kMemory, {62, 0.96, 0});
  AddMelody(clarinet, s, s.Bar(kMemoryBar), kMemoryBeneath, {60, 0.98, 0});
  AddMelody(strings, s, s.Bar(kLanternsBar), kLanterns, {76, 1.0, -12});
  AddMelody(flute, s, s.Bar(kLanternsBar), kLanterns, {80, 0.94, 0});
  AddMelody(flute, s, s.Bar(kHillBar), kHill, {78, 0.98, 0});
  AddMelody(clarinet, s, s.Bar(kPromiseBar), kPromise, {70, 0.96, -12});
  AddMelody(flute, s, s.Bar(kPromiseBar), kPromiseBeneath, {56, 0.98, 12});
  AddMelody(piano, s, s.Bar(kDuskBar), kDusk, {84, 1.0, 0});

  // Wind chimes in the intro, now and then under the theme, and over dusk.
  for (int bar : {kIntro, kThemeBar + 4, kFestival + 4, kDuskBar, kDuskBar + 4}) {
    AddMelody(glock, s, s.Bar(bar), kChimes, {48, 0.6, 0});
  }

  // The guitar picks broken chords all through, slower where the music grows quiet.
  Voicer guitarVoices(55, 71, 3);
  AddArpeggio(guitar, s, bars(kIntro, kMemoryBar), guitarVoices, "B-1-2-1-0-1-2-1-", kSixteenth, 40, 58, false);
  AddArpeggio(guitar, s, bars(kMemoryBar, kLanternsBar), guitarVoices, "B...2...1...2...", kSixteenth, 40, 60, true);
  AddArpeggio(guitar, s, bars(kLanternsBar, kHillBar), guitarVoices, "B-1-2-1-0-1-2-1-", kSixteenth, 40, 60, false);
  AddArpeggio(guitar, s, bars(kHillBar, kRing), guitarVoices, "B.......2.......", kSixteenth, 40, 54, true);

  // Piano: light off-beat chords for the festival and the lanterns, broken chords under
  // the promise; the last chord is rolled and left under the pedal.
  Voicer pianoVoices(60, 76, 3);
  AddComp(piano, s, bars(kFestival, kMemoryBar), pianoVoices, "..x...x...x...x.", kSixteenth, 54, 0.4);
  AddArpeggio(piano, s, bars(kLanternsBar, kHillBar), pianoVoices, "B...0.1.2...1...", kSixteenth, 38, 56, true);
  AddArpeggio(piano, s, bars(kPromiseBar, kDuskBar), pianoVoices, "B.......0...1...", kSixteenth, 38, 46, true);
  AddRolledChord(piano, s.Bar(kRing), "D3 A3 E4 F#4 A4 D5", kSixteenth / 2, s.Bar(kEnd), 68);

  // Held chords from the festival on, swelling for the lanterns, thinning over the close,
  // and opening again on the last chord, which the strings' slow release carries on.
  Voicer padVoices(57, 76, 4);
  AddPad(pad, bars(kFestival, kLanternsBar), padVoices, 60);
  AddPad(pad, bars(kLanternsBar, kHillBar), padVoices, 56);
  AddPad(pad, bars(kHillBar, kRing), padVoices, 56);
  AddPad(pad, bars(kRing, kEnd), padVoices, 74);
  AddSwell(pad, s.Bar(kFestival), s.Bar(kMemoryBar), 70, 95);
  AddSwell(pad, s.Bar(kMemoryBar), s.Bar(kLanternsBar), 80, 90);
  AddSwell(pad, s.Bar(kLanternsBar), s.Bar(kLanternsBar + 4), 80, 110);
  AddSwell(pad, s.Bar(kHillBar), s.Bar(kDuskBar), 90, 80);
  AddSwell(pad, s.Bar(kDuskBar), s.Bar(kRing), 80, 76);
  AddSwell(pad, s.Bar(kRing), s.Bar(kEnd), 84, 120);
  AddSwell(strings, s.Bar(kLanternsBar), s.Bar(kLanternsBar + 4), 90, 120);

  AddBassLine(bass, s, bars(kThemeBar, kFestival), "R-------5-------", kSixteenth, 33, 70, 0.9);
  AddBassLine(bass, s, bars(kFestival, kMemoryBar), "R-----5-R---5-A-", kSixteenth, 33, 74, 0.85);
  AddBassLine(bass, s, bars(kMemoryBar, kLanternsBar), "R---------------", kSixteenth, 33, 62, 0.95);
  AddBassLine(bass, s, bars(kLanternsBar, kHillBar), "R-----5-R---5-A-", kSixteenth, 33, 76, 0.85);
  AddBassLine(bass, s, bars(kHillBar, kDuskBar), "R---------------", kSixteenth, 33, 56, 0.95);

  // Festival colour without a march: wood blocks like a small gong's patter, soft floor
  // toms like a distant drum, a triangle and the bell tree; no snare, no kick on the beat.
  // The piece starts on a struck sound, so a restart is heard at once.
  AddDrums(drums, s, kIntro, 1, {"81:x...............", "84:x..............."}, 60);
  AddRolledChord(piano, 0, "D2 D3", 0, s.Bar(kIntro + 2), 64);
  AddDrums(drums, s, kThemeBar, 8, {"76:............x..."}, 52);
  for (int bar = kThemeBar; bar < kFestival; bar += 2) {
    AddDrums(drums, s, bar, 1, {"81:x..............."}, 52);
  }
  AddDrums(drums, s, kFestival, 6,
           {"41:X.....x...x.....", "43:..........o.....", "76:..x...x...x.x.x.", "77:x.......x.......",
            "69:x.o.x.o.x.o.x.o."},
           62);
  AddDrums(drums, s, kFestival + 6, 1, {"41:X.....x.x.x.xxxx", "76:..x...x.........", "84:............x..."}, 62);
  AddDrums(drums, s, kMemoryBar, 1, {"84:x..............."}, 54);
  AddDrums(drums, s, kLanternsBar, 4,
           {"41:X.......x.......", "43:......o.....o...", "76:..x...x...x...x.", "69:x.o.x.o.x.o.x.o."}, 60);
  AddDrums(drums, s, kLanternsBar + 3, 1, {"49:x..............."}, 60);
  AddDrums(drums, s, kLanternsBar + 4, 1, {"41:X...x...x.x.xxxx", "84:........x......."}, 58);
  AddDrums(drums, s, kHillBar, 1, {"81:x..............."}, 44);
  // The wind chime's shimmer, struck as the file ends, swells while the watcher's second passes.
  drums.notes.push_back({s.Bar(kEnd) - kSixteenth / 4, kSixteenth / 4, 84, 84});
  return s;
}

}  // namespace velmora::midi_gen
