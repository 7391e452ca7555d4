// 5x_days: light everyday comedy, G major. Staccato woodwinds over an oom-pah of bassoon
// and pizzicato strings; the tune trips over a chromatic step and a borrowed minor chord.
// The day goes on: the bassoon grumbles a tune in C, pizzicato strings tiptoe in E minor,
// a muted trumpet takes the tune in B flat, and a chase runs in sixteenths. Then the day
// turns serious: the chase runs down, and a slow coda in E minor (the oboe, over a choir
// of clarinets) carries a friend's plain advice, a clarinet alone in C the walk to the
// station, and the tune comes home slowly, legato; the oboe sings its last phrase once more
// as a tag, and the last chord rings away to the file's end.
#include "pieces.h"

namespace velmora::midi_gen {

namespace {

constexpr std::string_view kThemeOpening =
    "D5:2 r:2 B4:2 r:2 G4:2 A4:2 B4:2 D5:2 | E5:2 r:2 G5:2 r:2 E5:2 D5:2 B4:4 | "
    "C5:2 E5:2 A5:2 E5:2 F#5:2 E5:2 D5:2 C5:2 | B4:2 r:2 D5:2 r:2 >G5:4 r:4 | "
    "E5:2 r:2 G5:2 r:2 E5:2 F5:1 F#5:1 G5:4 | Eb5:2 r:2 G5:2 r:2 Eb5:2 D5:2 C5:4 |";
constexpr std::string_view kThemeRunOn =
    "B4:2 D5:2 G5:2 D5:2 G#5:2 E5:2 D5:2 B4:2 | A5:2 G5:2 F#5:2 E5:2 D5:2 C5:2 B4:2 A4:2 |";
constexpr std::string_view kThemeCloses = "B4:2 D5:2 G5:2 B5:2 A5:2 F#5:2 D5:2 C5:2 | B4:2 r:2 G4:2 r:2 >G5:2 r:6 |";
constexpr std::string_view kMiddle =
    "G5:4 E5:2 C5:2 r:4 C5:2 D5:2 | E5:4 D5:2 C5:2 G4:4 r:4 | D5:4 B4:2 G4:2 r:4 G4:2 A4:2 | B4:4 A4:2 G4:2 D5:4 r:4 | "
    "C5:2 r:2 E5:2 r:2 A5:4 G5:2 E5:2 | F#5:2 r:2 A5:2 r:2 >C6:4 A5:2 F#5:2 | G5:2 F#5:2 G5:2 A5:2 B5:4 G5:4 | "
    "A5:2 r:2 F#5:2 r:2 D5:2 r:2 C5:2 r:2 |";
// The xylophone answers in the gaps the oboe leaves.
constexpr std::string_view kAnswers =
    "r:8 C6:1 B5:1 C6:2 r:4 | r:12 G5:1 A5:1 G5:2 | r:8 B5:1 A5:1 B5:2 r:4 | r:12 D6:1 C6:1 B5:2 |";
// The bassoon's grumble in C, and the clarinet's reply an octave and more above it.
constexpr std::string_view kGrumble =
    "C3:2 r:2 E3:2 r:2 G3:2 r:2 C4:4 | B3:2 A3:2 G3:2 F3:2 D3:4 r:4 | E3:2 r:2 G3:2 r:2 C4:2 r:2 E4:4 | "
    "F4:2 E4:2 D4:2 C4:2 A3:4 r:4 | G3:2 G3:2 A3:2 G3:2 E3:2 r:2 C3:4 | D3:2 F3:2 A3:2 C4:2 B3:2 D4:2 G3:4 | "
    "C4:2 r:2 G3:2 r:2 E3:2 r:2 C3:2 r:2 | D3:2 E3:2 F3:2 F#3:2 G3:4 r:4 |";
constexpr std::string_view kGrumbleAnswers =
    "r:16 | r:12 C6:1 B5:1 A5:2 | r:16 | r:12 G5:1 F5:1 E5:2 | r:16 | r:16 | r:16 | r:12 D6:1 C6:1 B5:2 |";
constexpr std::string_view kReply =
    "C5:2 r:2 E5:2 r:2 G5:2 r:2 C6:4 | B5:2 A5:2 G5:2 F5:2 D5:4 r:4 | E5:2 r:2 G5:2 r:2 C6:2 r:2 E6:4 | "
    "F6:2 E6:2 D6:2 C6:2 A5:4 r:4 | A5:2 C6:2 E6:2 C6:2 A5:2 r:2 E5:4 | F#5:2 A5:2 D6:2 A5:2 F#5:2 r:2 D5:4 | "
    "E5:2 G5:2 C6:2 E5:2 A5:4 r:4 | D#5:2 F#5:2 A5:2 B5:2 r:8 |";
// Tiptoeing in E minor, plucked.
constexpr std::string_view kTiptoe =
    "E4:1 r:1 G4:1 r:1 B4:1 r:3 B4:1 r:1 C5:1 r:1 B4:2 r:2 | A4:1 r:1 F#4:1 r:1 D#4:1 r:3 F#4:1 r:1 A4:1 r:1 B4:2 r:2 "
    "| "
    "G4:1 r:1 B4:1 r:1 E5:1 r:3 D5:1 r:1 C5:1 r:1 B4:2 r:2 | A4:1 r:1 G4:1 r:1 F#4:1 r:1 E4:1 r:1 D#4:4 r:4 | "
    "C5:1 r:1 E5:1 r:1 A5:1 r:3 G5:1 r:1 F#5:1 r:1 E5:2 r:2 | B4:1 r:1 E5:1 r:1 G5:1 r:3 F#5:1 r:1 E5:1 r:1 D#5:2 r:2 "
    "|";
constexpr std::string_view kTiptoeStops = "C#5:2 A#4:2 F#4:2 E5:2 r:8 | D#5:2 F#5:2 A5:2 >B5:2 r:8 |";
constexpr std::string_view kTiptoeAway = "E5:2 G5:2 Bb5:2 C6:2 r:8 | A5:2 C6:2 Eb6:2 >F6:2 r:8 |";
constexpr std::string_view kBreakCalls =
    "G5:2 Bb5:2 D6:2 r:10 | r:8 Eb6:2 D6:2 Bb5:4 | A5:2 C#6:2 E6:2 r:10 | F#5:2 A5:2 C6:2 D6:2 r:8 |";
// The chase, in sixteenths.
constexpr std::string_view kChase =
    "G4:1 A4:1 B4:1 C5:1 D5:2 B4:2 G4:2 B4:2 D5:4 | F#4:1 G4:1 A4:1 B4:1 C5:2 A4:2 F#4:2 A4:2 D5:4 | "
    "B4:1 C5:1 D5:1 E5:1 G5:2 D5:2 B4:2 D5:2 G5:4 | E5:1 F#5:1 G5:1 A5:1 G5:2 E5:2 C5:2 E5:2 G5:4 | "
    "D5:2 B4:2 G4:2 B4:2 D5:2 G5:2 B5:4 | C6:2 A5:2 F#5:2 D5:2 A5:2 F#5:2 D5:4 | "
    "B5:2 G5:2 D5:2 B4:2 C5:2 E5:2 G5:2 C6:2 |";
constexpr std::string_view kChaseOn = "B5:1 A5:1 G5:1 F#5:1 E5:1 D5:1 C5:1 B4:1 A4:4 r:4 |";
constexpr std::string_view kChaseOff = "B5:1 A5:1 G5:1 F5:1 E5:1 D5:1 C5:1 B4:1 G4:4 r:4 |";
// The chase runs down: the tune's first notes, slower each time, and a held note.
constexpr std::string_view kRunDown = "D5:2 r:2 B4:2 r:2 G4:2 r:6 | r:4 D5:2 r:2 B4:4 r:4 | E5:4 D5:4 B4:8 |";
// The coda: the tune's head slowed in E minor, for plain words.
constexpr std::string_view kCoda = "B4:8 G4:4 E4:4 | E5:8 D5:4 C5:4 | C5:6 B4:2 A4:4 G4:4 | F#4:12 r:4 |";
constexpr std::string_view kCodaBeneath = "r:8 B3:8 | C4:16 | E4:8 D4:8 | D#4:16 |";
// Alone at the station: a clarinet's line in C.
constexpr std::string_view kStation =
    "E5:6 D5:2 C5:4 G4:4 | B4:6 C5:2 D5:8 | C5:4 A4:4 E5:4 C5:4 | B4:12 r:4 | "
    "A4:4 C5:4 F5:6 E5:2 | E5:4 D5:4 C5:4 G4:4 | F4:4 A4:4 D5:4 C5:4 | B4:8 D5:4 F5:4 |";
// The tune comes home slowly and sung, the borrowed minor chord and all.
constexpr std::string_view kHome =
    "D5:4 B4:4 G4:4 A4:2 B4:2 | E5:4 G5:4 E5:4 D5:2 B4:2 | C5:4 E5:4 A5:4 F#5:4 | B4:8 G5:8 | "
    "E5:4 G5:4 E5:4 F#5:2 G5:2 | Eb5:4 G5:4 Eb5:4 C5:4 | B4:4 D5:4 A4:4 C5:4 | B4:16 |";
// The tag: the home tune's last phrase again, the borrowed minor chord and all, on the oboe.
constexpr std::string_view kTagTune = "E5:4 G5:4 E5:6 D5:2 | Eb5:4 G5:4 Eb5:4 C5:4 | B4:4 D5:4 A4:6 C5:2 | B4:16 |";
constexpr std::string_view kThemeChords = "G | Em | Am D7 | G | C | Cm |";
constexpr std::string_view kMiddleChords = "C | C | G | G | Am | D7 | G | D7 |";

std::string Join(std::string_view a, std::string_view b) { return std::string(a) + std::string(b); }

}  // namespace

Score Compose5xDays() {
  Score s;
  s.title = "5x_days";
  s.beatsPerBar = 4;
  s.keySharps = 1;
  s.seed = 0x35786461;
  s.loudness = 1.23;

  // Form: intro, A, A2, B, A3; C (the bassoon, C major), C2 (the clarinet's reply, turning
  // to E minor); D and D2 (tiptoe, E minor, turning to B flat); A4 (muted trumpet, B flat),
  // B2 (E flat); a break that finds G again; the chase and its second run; the run-down; the
  // coda (E minor, slow), the station (C major) and home (G) with its tag, and the last chord
  // left to ring.
  constexpr int kIntro = 0, kA1 = 2, kA2 = 10, kB = 18, kA3 = 26, kC = 34, kC2 = 42, kD = 50, kD2 = 58, kA4 = 66,
                kB2 = 74, kBreak = 82, kF = 86, kF2 = 94, kCalm = 102, kCodaBar = 105, kStationBar = 109,
                kHomeBar = 117, kTag = 125, kLast = 129, kRing = 131;
  // The coda begins as the reading reaches Nesra's advice, at the reading pace.
  s.tempos = {{0, 104.0},
              {s.Bar(kCalm + 1), 96.0},
              {s.Bar(kCalm + 2), 88.0},
              {s.Bar(kCodaBar), 66.0},
              {s.Bar(kHomeBar), 66.0},
              {s.Bar(kLast - 2), 60.0},
              {s.Bar(kLast), 52.0}};
  s.lengthTicks = s.Bar(kRing) + 2 * kTicksPerQuarter;
  s.Section(kIntro, "intro");
  s.Section(kA1, "theme");
  s.Section(kA2, "theme-again");
  s.Section(kB, "oboe-middle");
  s.Section(kA3, "theme-flute");
  s.Section(kC, "grumble");
  s.Key(kC, 0, false);
  s.Section(kC2, "reply");
  s.Section(kD, "tiptoe");
  s.Key(kD, 1, true);
  s.Section(kD2, "tiptoe-away");
  s.Section(kA4, "trumpet");
  s.Key(kA4, -2, false);
  s.Section(kB2, "trumpet-middle");
  s.Key(kB2, -3, false);
  s.Section(kBreak, "break");
  s.Key(kF, 1, false);
  s.Section(kF, "chase");
  s.Section(kF2, "chase-again");
  s.Section(kCalm, "calm");
  s.Section(kCodaBar, "coda");
  s.Key(kCodaBar, 1, true);
  s.Section(kStationBar, "station");
  s.Key(kStationBar, 0, false);
  s.Section(kHomeBar, "home");
  s.Key(kHomeBar, 1, false);
  s.Dynamic(kIntro, 0.84);
  s.Dynamic(kA1, 0.9);
  s.Dynamic(kA2, 0.95);
  s.Dynamic(kB, 0.84);
  s.Dynamic(kB + 7, 1.0);
  s.Dynamic(kA3, 1.0);
  s.Dynamic(kC, 0.9);
  s.Dynamic(kC2, 0.96);
  s.Dynamic(kD, 0.8);
  s.Dynamic(kD2 + 7, 0.96);
  s.Dynamic(kA4, 0.98);
  s.Dynamic(kB2, 0.94);
  s.Dynamic(kBreak, 0.92);
  s.Dynamic(kF, 0.94);
  s.Dynamic(kF2 + 7, 1.02);
  s.Dynamic(kCalm, 0.9);
  s.Dynamic(kCodaBar, 0.86);
  s.Dynamic(kStationBar, 0.84);
  s.Dynamic(kHomeBar, 0.9);
  s.Dynamic(kTag, 0.88);
  s.Dynamic(kLast, 0.84);
  s.Dynamic(kRing, 0.76);

  std::vector<Chord> chords;
  auto progression = [&](int bar, std::string_view text) { AppendProgression(chords, s, bar, text); };
  progression(kIntro, "G | D7 |");
  progression(kA1, Join(kThemeChords, "G/D E7 | Am7 D7 |"));
  progression(kA2, Join(kThemeChords, "G/D D7 | G |"));
  progression(kB, kMiddleChords);
  progression(kA3, Join(kThemeChords, "G/D D7 | G G7 |"));
  progression(kC, "C | G7 | C | F | C/E | Dm7 G7 | C | G7 |");
  progression(kC2, "C | G7 | C | F | Am | D7 | Am7 | B7 |");
  progression(kD, "Em | B7 | Em | B7 | Am | Em | F#7 | B7 |");
  progression(kD2, "Em | B7 | Em | B7 | Am | Em | C7 | F7 |");
  progression(kA4, "Bb | Gm | Cm F7 | Bb | Eb | Ebm | Bb/F F7 | Bb |");
  progression(kB2, "Eb | Eb | Bb | Bb | Cm | F7 | Bb | F7 |");
  progression(kBreak, "Gm | Eb | A7 | D7 |");
  progression(kF, "G | D7 | G | C | G | D7 | G C | D7 |");
  progression(kF2, "G | D7 | G | C | G | D7 | G C | G |");
  progression(kCalm, "G | Em | Cmaj7 |");
  progression(kCodaBar, "Em | C | Am7 | B7sus4 B7 |");
  progression(kStationBar, "C | G/B | Am | Em/G | F | C/E | Dm7 | G7 |");
  progression(kHomeBar, "G | Em | Am D7 | G | C | Cm | G/D D7 | G |");
  progression(kTag, "C | Cm | G/D D7 | G |");
  progression(kLast, "G | G |");
  auto bars = [&](int from, int to) { return Slice(chords, s.Bar(from), s.Bar(to)); };

  Part& clarinet = s.AddPart("Clarinet", 0, 71, 100, 58, 40);
  Part& flute = s.AddPart("Flute", 1, 73, 96, 72, 40);
  Part& oboe = s.AddPart("Oboe", 2, 68, 96, 70, 40);
  Part& xylophone = s.AddPart("Xylophone", 3, 13, 84, 88, 40);
  Part& pizzicato = s.AddPart("Pizzicato", 4, 45, 92, 40, 35);
  Part& bassoon = s.AddPart("Bassoon", 5, 70, 96, 60, 30);
  Part& bass = s.AddPart("Pizz Bass", 6, 45, 84, 64, 25);
  Part& trumpet = s.AddPart("Muted Trumpet", 7, 59, 92, 76, 40);
  // The sustained voices reuse instruments the piece already has, so their samples cost no more memory.
  Part& winds = s.AddPart("Clarinet Choir", 8, 71, 80, 64, 55);
  Part& drums = s.AddPart("Drums", kDrumChannel, 0, 82, 64, 30);
  Part& lowReed = s.AddPart("Bassoon Solo", 10, 70, 96, 50, 45);

  constexpr double kStaccato = 0.5;
  AddMelody(clarinet, s, s.Bar(kA1), Join(kThemeOpening, kThemeRunOn), {86, kStaccato, 0});
  AddMelody(clarinet, s, s.Bar(kA2), Join(kThemeOpening, kThemeCloses), {84, kStaccato, 0});
  AddMelody(xylophone, s, s.Bar(kA2), Join(kThemeOpening, kThemeCloses), {62, 0.4, 12});
  AddMelody(oboe, s, s.Bar(kB), kMiddle, {84, 0.6, 0});
  AddMelody(xylophone, s, s.Bar(kB), kAnswers, {74, 0.5, 0});
  AddMelody(bassoon, s, s.Bar(kB + 4), "r:12 A3:1 B3:1 C4:2 | r:16 | r:12 B3:1 C4:1 D4:2 | r:16 |", {82, 0.5, 0});
  AddMelody(flute, s, s.Bar(kA3), Join(kThemeOpening, kThemeCloses), {86, kStaccato, 0});
  AddMelody(clarinet, s, s.Bar(kA3), Join(kThemeOpening, kThemeCloses), {76, kStaccato, -12});
  AddMelody(bassoon, s, s.Bar(kC), kGrumble, {92, 0.6, 0});
  AddMelody(xylophone, s, s.Bar(kC), kGrumbleAnswers, {76, 0.5, 0});
  AddMelody(clarinet, s, s.Bar(kC2), kReply, {84, kStaccato, 0});
  AddMelody(bassoon, s, s.Bar(kC2), kGrumble, {70, 0.5, 0});
  AddMelody(pizzicato, s, s.Bar(kD), Join(kTiptoe, kTiptoeStops), {92, 1.0, 0});
  AddMelody(pizzicato, s, s.Bar(kD2), Join(kTiptoe, kTiptoeAway), {88, 1.0, 0});
  AddMelody(flute, s, s.Bar(kD2), kTiptoe, {70, kStaccato, 12});
  AddMelody(flute, s, s.Bar(kD2 + 6), kTiptoeAway, {70, kStaccato, 0});
  AddMelody(trumpet, s, s.Bar(kA4), Join(kThemeOpening, kThemeCloses), {90, 0.6, 3});
  AddMelody(oboe, s, s.Bar(kB2), kMiddle, {80, 0.6, 3});
  AddMelody(trumpet, s, s.Bar(kB2), kAnswers, {76, 0.5, -9});
  AddMelody(xylophone, s, s.Bar(kBreak), kBreakCalls, {80, 0.5, 0});
  AddMelody(clarinet, s, s.Bar(kF), Join(kChase, kChaseOn), {82, 0.8, 0});
  AddMelody(xylophone, s, s.Bar(kF2), Join(kChase, kChaseOff), {76, 0.5, 12});
  AddMelody(flute, s, s.Bar(kF2), Join(kChase, kChaseOff), {80, 0.7, 0});
  // The serious end of the day: the tune's head runs down on the xylophone and the
  // clarinet, the oboe speaks plainly in E minor, a clarinet walks alone in C, and the
  // flute sings the tune home, slowly.
  AddMelody(xylophone, s, s.Bar(kCalm), kRunDown, {76, 0.6, 12});
  AddMelody(clarinet, s, s.Bar(kCalm + 1), "r:16 | E5:4 D5:4 B4:8 |", {64, 0.95, 0});
  AddMelody(oboe, s, s.Bar(kCodaBar), kCoda, {78, 0.98, 0});
  AddMelody(bassoon, s, s.Bar(kCodaBar), kCodaBeneath, {66, 0.98, 0});
  AddMelody(clarinet, s, s.Bar(kStationBar), kStation, {78, 0.96, 0});
  AddMelody(flute, s, s.Bar(kStationBar + 6), "r:16 | r:8 G5:8 |", {58, 0.98, 0});
  AddMelody(flute, s, s.Bar(kHomeBar), kHome, {76, 0.96, 0});
  AddMelody(oboe, s, s.Bar(kHomeBar + 4), "r:16 | r:8 G4:8 | F#4:8 A4:8 | G4:16 |", {60, 0.98, 0});
  AddMelody(oboe, s, s.Bar(kTag), kTagTune, {72, 0.96, 0});
  // Under the tag a clarinet holds the G that the four chords share.
  AddMelody(clarinet, s, s.Bar(kTag), "G4:16 | G4:16 | G4:8 F#4:8 | G4:16 |", {54, 0.98, 0});

  // Oom-pah: bassoon and pizzicato bass on the beats, pizzicato chords off them.
  Voicer pizzVoices(55, 72, 3);
  AddComp(pizzicato, s, bars(kIntro, kB), pizzVoices, ".x.x.x.x", kSixteenth * 2, 72, 0.5);
  AddComp(pizzicato, s, bars(kB, kA3), pizzVoices, ".x.xx..x", kSixteenth * 2, 72, 0.5);
  AddComp(pizzicato, s, bars(kA3, kD), pizzVoices, ".x.x.x.x", kSixteenth * 2, 72, 0.5);
  AddComp(pizzicato, s, bars(kA4, kBreak), pizzVoices, ".x.x.x.x", kSixteenth * 2, 70, 0.5);
  AddComp(pizzicato, s, bars(kF, kCalm), pizzVoices, ".xxx.xxx", kSixteenth * 2, 64, 0.4);
  AddComp(pizzicato, s, bars(kCalm, kCalm + 1), pizzVoices, ".x.x....", kSixteenth * 2, 60, 0.4);
  AddBassLine(bassoon, s, bars(kIntro, kB), "R.5.R.5.", kSixteenth * 2, 43, 80, 0.45);
  AddBassLine(bassoon, s, bars(kB, kB + 4), "R.5.R.5A", kSixteenth * 2, 43, 78, 0.45);
  AddBassLine(bassoon, s, bars(kA3, kC), "R.5.R.5.", kSixteenth * 2, 43, 82, 0.45);
  AddBassLine(bassoon, s, bars(kD, kA4), "R...5...", kSixteenth * 2, 40, 76, 0.4);
  AddBassLine(bassoon, s, bars(kA4, kBreak), "R.5.R.5.", kSixteenth * 2, 43, 80, 0.45);
  AddBassLine(bassoon, s, bars(kF, kCalm), "R.5.R.5A", kSixteenth * 2, 43, 80, 0.45);
  AddBassLine(bass, s, bars(kIntro, kCalm), "R.b.", kSixteenth * 4, 38, 78, 0.4);
  AddBassLine(bass, s, bars(kCalm, kCalm + 1), "R...", kSixteenth * 4, 38, 70, 0.4);
  // Under the coda and after it the bass is bowed low reeds, held.
  AddBassLine(lowReed, s, bars(kStationBar, kLast), "R-------", kSixteenth * 2, 40, 62, 0.98);

  // The strings pluck slow broken chords, as a harp would, from the coda on.
  Voicer harpVoices(55, 72, 3);
  AddArpeggio(pizzicato, s, bars(kCodaBar, kLast), harpVoices, "B...0...1...2...", kSixteenth, 38, 62, false);
  // A choir of clarinets holds the harmony from the run-down to the end, and the last chord.
  Voicer choirVoices(55, 74, 4);
  AddPad(winds, bars(kCalm, kLast), choirVoices, 54);
  AddSwell(winds, s.Bar(kCalm), s.Bar(kCodaBar), 76, 96);
  AddSwell(winds, s.Bar(kCodaBar), s.Bar(kStationBar), 90, 100);
  AddSwell(winds, s.Bar(kStationBar), s.Bar(kHomeBar), 84, 96);
  AddSwell(winds, s.Bar(kHomeBar), s.Bar(kLast), 96, 108);
  AddSwell(winds, s.Bar(kLast), s.Bar(kRing), 100, 40);
  AddRolledChord(winds, s.Bar(kLast), "G3 D4 G4 B4", kSixteenth / 2, s.Bar(kRing), 58);
  AddRolledChord(pizzicato, s.Bar(kLast), "G2 D3 G3 B3 D4 G4", kSixteenth / 2, s.Bar(kRing), 78);
  AddRolledChord(bass, s.Bar(kLast), "G1", 0, s.Bar(kRing), 70);
  AddMelody(flute, s, s.Bar(kLast), "G5:16 | r:16 |", {64, 0.98, 0});
  AddMelody(xylophone, s, s.Bar(kLast), "G5:1 B5:1 D6:1 G6:13 | r:16 |", {60, 1.0, 0});

  // Light kit: side stick and brushed hats, wood blocks for the grumble and the tiptoe,
  // a brushed snare for the chase; after the chase no drums at all.
  const std::vector<std::string_view> kKit = {"36:x.......x.......", "37:....x.......x...", "42:..x...x...x...x."};
  const std::vector<std::string_view> kKitFill = {"36:x.......x.......", "37:....x...x.x.xxxx", "42:..x...x........."};
  AddDrums(drums, s, kIntro, 2, {"36:x.......x.......", "37:....x.......x...", "76:x.......x......."}, 62);
  for (int section : {kA1, kA2, kA3, kA4}) {
    AddDrums(drums, s, section, 7, kKit, 66);
    AddDrums(drums, s, section + 7, 1, kKitFill, 66);
    AddDrums(drums, s, section, 1, {"81:x..............."}, 60);
  }
  for (int section : {kB, kB2}) {
    AddDrums(drums, s, section, 7,
             {"36:x.......x.......", "76:x.x.....x.x.....", "77:....x.......x...", "42:..o...o...o...o."}, 64);
    AddDrums(drums, s, section + 7, 1, {"36:x.......x.......", "76:x.x.x.x.........", "77:........x.x.xxxx"}, 66);
  }
  for (int section : {kC, kC2}) {
    AddDrums(drums, s, section, 7, {"36:x.......x.......", "77:....x.......x...", "75:..x.......x.x..."}, 62);
    AddDrums(drums, s, section + 7, 1, {"36:x.......x.......", "77:....x...x.x.x.x."}, 64);
  }
  for (int section : {kD, kD2}) {
    AddDrums(drums, s, section, 7, {"36:x...............", "42:o.o.o.o.o.o.o.o.", "76:....x.......x..."}, 58);
    AddDrums(drums, s, section + 7, 1, {"36:x...............", "76:x.x.x.x........."}, 60);
  }
  AddDrums(drums, s, kBreak, 3,
           {"36:x.....x...x.....", "47:..x.....x.......", "45:......x.......x.", "76:x...x...x...x..."}, 68);
  AddDrums(drums, s, kBreak + 3, 1,
           {"36:x.......x.......", "50:x.x.............", "47:....x.x.........", "45:........x.x.xxxx"}, 70);
  for (int section : {kF, kF2}) {
    AddDrums(drums, s, section, 7, {"36:x.......x.......", "38:oxoxoxoxoxoxoxox", "42:..x...x...x...x."}, 60);
  }
  AddDrums(drums, s, kF + 7, 1, {"36:x.......x.......", "38:x.x.x.x.xxxxxxxx"}, 64);
  AddDrums(drums, s, kF2 + 7, 1, {"36:x.......x.......", "38:x.x.x.x.x......."}, 62);
  AddDrums(drums, s, kCalm, 1, {"36:x...............", "76:....x...x......."}, 54);
  return s;
}

}  // namespace velmora::midi_gen
