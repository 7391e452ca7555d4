// 5x_days: light everyday comedy, G major. Staccato woodwinds over an oom-pah of bassoon
// and pizzicato strings; the tune trips over a chromatic step and a borrowed minor chord.
// The day goes on: the bassoon grumbles a tune in C, pizzicato strings tiptoe in E minor,
// a muted trumpet takes the tune in B flat, a chase runs in sixteenths, an oboe overdoes a
// sentimental moment, and the tune comes home ornamented to a slowing, ringing close.
#include "pieces.h"

namespace velmora::midi_gen {

namespace {

constexpr std::string_view kThemeOpening =
    "D5:2 r:2 B4:2 r:2 G4:2 A4:2 B4:2 D5:2 | E5:2 r:2 G5:2 r:2 E5:2 D5:2 B4:4 | "
    "C5:2 E5:2 A5:2 E5:2 F#5:2 E5:2 D5:2 C5:2 | B4:2 r:2 D5:2 r:2 >G5:4 r:4 | "
    "E5:2 r:2 G5:2 r:2 E5:2 F5:1 F#5:1 G5:4 | Eb5:2 r:2 G5:2 r:2 Eb5:2 D5:2 C5:4 |";
// The same six bars, ornamented, for the tune's homecoming.
constexpr std::string_view kThemeOrnamented =
    "D5:1 C5:1 B4:2 G4:1 A4:1 B4:2 G4:2 A4:2 B4:2 D5:2 | E5:1 F#5:1 G5:2 E5:1 F#5:1 G5:2 E5:2 D5:2 B4:4 | "
    "C5:1 D5:1 E5:2 A5:2 E5:2 F#5:1 G5:1 F#5:1 E5:1 D5:2 C5:2 | B4:2 C5:1 D5:1 G5:2 A5:1 B5:1 >G5:4 r:4 | "
    "E5:1 F5:1 G5:2 A5:2 G5:2 E5:2 F5:1 F#5:1 G5:4 | Eb5:1 F5:1 G5:2 Ab5:2 G5:2 Eb5:2 D5:2 C5:4 |";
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
// The oboe's sentimental moment, played with a straight face.
constexpr std::string_view kSentiment =
    "E5:8 D5:4 C5:4 | C5:6 B4:2 A4:8 | A4:4 C5:4 F5:8 | F5:6 E5:2 D5:8 | G5:8 E5:4 C5:4 | A5:8 G5:2 F5:2 E5:2 D5:2 | "
    "F5:4 E5:4 D5:4 B4:4 | C5:12 r:4 |";
constexpr std::string_view kSentimentBeneath =
    "G4:16 | E4:16 | F4:16 | F4:16 | G4:16 | A4:16 | A4:8 G4:8 | G4:12 r:4 |";
constexpr std::string_view kClimb =
    "A2:2 B2:2 C3:2 C#3:2 D3:2 E3:2 F#3:2 G3:2 | A3:2 F#3:2 D3:2 F#3:2 A3:2 C4:2 D4:4 | "
    "A3:2 B3:2 C4:2 C#4:2 D4:2 E4:2 F#4:2 G4:2 | A4:2 F#4:2 D4:2 C4:2 B3:2 A3:2 >F#3:2 r:2 |";
constexpr std::string_view kTag = "E5:2 G5:2 C6:2 r:2 D5:2 F#5:2 A5:2 C6:2 | >B5:2 r:6 >G4:2 r:6 |";
constexpr std::string_view kFarewell = "C6:4 B5:2 A5:2 G5:4 E5:4 | D5:8 C6:4 F#5:4 | G5:16 |";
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
  s.loudness = 1.2;

  // Form: intro, A, A2, B, A3; C (the bassoon, C major), C2 (the clarinet's reply, turning
  // to E minor); D and D2 (tiptoe, E minor, turning to B flat); A4 (muted trumpet, B flat),
  // B2 (E flat); a break that finds G again; the chase and its second run; E and E2 (the
  // sentimental moment, C major); the bassoon's climb; A5 and A6 ornamented around B3, and
  // the tag, a slowing farewell and the last chord left to ring.
  constexpr int kIntro = 0, kA1 = 2, kA2 = 10, kB = 18, kA3 = 26, kC = 34, kC2 = 42, kD = 50, kD2 = 58, kA4 = 66,
                kB2 = 74, kBreak = 82, kF = 86, kF2 = 94, kE = 102, kE2 = 110, kClimbBar = 118, kA5 = 122, kB3 = 130,
                kA6 = 138, kTagBar = 146, kFarewellBar = 148, kLast = 150, kRing = 151;
  s.tempos = {{0, 104.0}, {s.Bar(kFarewellBar), 96.0}, {s.Bar(kFarewellBar + 1), 88.0}, {s.Bar(kLast), 80.0}};
  s.lengthTicks = s.Bar(kRing) + 2 * kTicksPerQuarter;
  s.Section(kIntro, "Intro");
  s.Section(kA1, "A");
  s.Section(kA2, "A2");
  s.Section(kB, "B");
  s.Section(kA3, "A3");
  s.Section(kC, "C (C major)");
  s.Section(kC2, "C2");
  s.Section(kD, "D (E minor)");
  s.Section(kD2, "D2");
  s.Section(kA4, "A4 (B flat)");
  s.Section(kB2, "B2 (E flat)");
  s.Section(kBreak, "Break");
  s.Section(kF, "Chase");
  s.Section(kF2, "Chase 2");
  s.Section(kE, "E (C major)");
  s.Section(kE2, "E2");
  s.Section(kClimbBar, "Climb");
  s.Section(kA5, "A5");
  s.Section(kB3, "B3");
  s.Section(kA6, "A6");
  s.Section(kTagBar, "Tag");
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
  s.Dynamic(kE, 0.92);
  s.Dynamic(kE2 + 7, 1.0);
  s.Dynamic(kClimbBar, 0.9);
  s.Dynamic(kA5, 1.0);
  s.Dynamic(kA6, 1.04);
  s.Dynamic(kTagBar, 0.96);
  s.Dynamic(kRing, 0.78);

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
  progression(kF2, "G | D7 | G | C | G | D7 | G C | G7 |");
  progression(kE, "C | Am | F | G7 | C/E | F | Dm7 G7 | C |");
  progression(kE2, "C | Am | F | G7 | C/E | F | Dm7 G7 | C |");
  progression(kClimbBar, "Am7 | D7 | Am7 | D7 |");
  progression(kA5, Join(kThemeChords, "G/D E7 | Am7 D7 |"));
  progression(kB3, kMiddleChords);
  progression(kA6, Join(kThemeChords, "G/D D7 | G |"));
  progression(kTagBar, "C D7 | G | Am7 | D7sus4 D7 | G | G |");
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
  AddMelody(oboe, s, s.Bar(kE), kSentiment, {80, 0.98, 0});
  AddMelody(bassoon, s, s.Bar(kE + 7), "r:12 G3:2 C3:2 |", {76, 0.6, 0});
  AddMelody(lowReed, s, s.Bar(kE2), kSentiment, {84, 0.98, -24});
  AddMelody(clarinet, s, s.Bar(kE2), kSentimentBeneath, {62, 0.98, 0});
  AddMelody(bassoon, s, s.Bar(kClimbBar), kClimb, {86, 0.6, 0});
  AddMelody(xylophone, s, s.Bar(kClimbBar + 3), "r:8 A5:2 C6:2 D6:2 r:2 |", {76, 0.5, 0});
  AddMelody(flute, s, s.Bar(kA5), Join(kThemeOrnamented, kThemeRunOn), {86, 0.6, 0});
  AddMelody(oboe, s, s.Bar(kB3), kMiddle, {84, 0.6, 0});
  AddMelody(clarinet, s, s.Bar(kB3), kMiddle, {70, 0.6, -12});
  AddMelody(xylophone, s, s.Bar(kB3), kAnswers, {74, 0.5, 0});
  AddMelody(flute, s, s.Bar(kA6), Join(kThemeOrnamented, kThemeCloses), {88, 0.6, 0});
  AddMelody(clarinet, s, s.Bar(kA6), Join(kThemeOpening, kThemeCloses), {74, kStaccato, -12});
  AddMelody(xylophone, s, s.Bar(kA6), Join(kThemeOrnamented, kThemeCloses), {60, 0.4, 12});
  AddMelody(flute, s, s.Bar(kTagBar), kTag, {88, kStaccato, 0});
  AddMelody(xylophone, s, s.Bar(kTagBar), kTag, {74, 0.4, 0});
  AddMelody(clarinet, s, s.Bar(kFarewellBar), kFarewell, {78, 0.98, 0});

  // Oom-pah: bassoon and pizzicato bass on the beats, pizzicato chords off them.
  Voicer pizzVoices(55, 72, 3);
  AddComp(pizzicato, s, bars(kIntro, kB), pizzVoices, ".x.x.x.x", kSixteenth * 2, 72, 0.5);
  AddComp(pizzicato, s, bars(kB, kA3), pizzVoices, ".x.xx..x", kSixteenth * 2, 72, 0.5);
  AddComp(pizzicato, s, bars(kA3, kD), pizzVoices, ".x.x.x.x", kSixteenth * 2, 72, 0.5);
  AddComp(pizzicato, s, bars(kA4, kBreak), pizzVoices, ".x.x.x.x", kSixteenth * 2, 70, 0.5);
  AddComp(pizzicato, s, bars(kF, kE), pizzVoices, ".xxx.xxx", kSixteenth * 2, 64, 0.4);
  AddComp(pizzicato, s, bars(kClimbBar, kTagBar), pizzVoices, ".x.x.x.x", kSixteenth * 2, 72, 0.5);
  AddComp(pizzicato, s, bars(kTagBar, kTagBar + 1), pizzVoices, ".x.x.x.x", kSixteenth * 2, 74, 0.5);
  AddComp(pizzicato, s, bars(kTagBar + 1, kTagBar + 2), pizzVoices, "X...X...", kSixteenth * 2, 74, 0.4);
  AddBassLine(bassoon, s, bars(kIntro, kB), "R.5.R.5.", kSixteenth * 2, 43, 80, 0.45);
  AddBassLine(bassoon, s, bars(kB, kB + 4), "R.5.R.5A", kSixteenth * 2, 43, 78, 0.45);
  AddBassLine(bassoon, s, bars(kA3, kC), "R.5.R.5.", kSixteenth * 2, 43, 82, 0.45);
  AddBassLine(bassoon, s, bars(kD, kA4), "R...5...", kSixteenth * 2, 40, 76, 0.4);
  AddBassLine(bassoon, s, bars(kA4, kBreak), "R.5.R.5.", kSixteenth * 2, 43, 80, 0.45);
  AddBassLine(bassoon, s, bars(kF, kE), "R.5.R.5A", kSixteenth * 2, 43, 80, 0.45);
  AddBassLine(bassoon, s, bars(kA5, kTagBar + 1), "R.5.R.5.", kSixteenth * 2, 43, 82, 0.45);
  AddBassLine(bassoon, s, bars(kTagBar + 1, kTagBar + 2), "R...R...", kSixteenth * 2, 43, 86, 0.4);
  AddBassLine(bass, s, bars(kIntro, kTagBar + 1), "R.b.", kSixteenth * 4, 38, 78, 0.4);
  AddBassLine(bass, s, bars(kTagBar + 1, kTagBar + 2), "R.R.", kSixteenth * 4, 38, 82, 0.4);
  AddBassLine(bass, s, bars(kFarewellBar - 2, kLast), "R---", kSixteenth * 4, 38, 70, 0.98);
  AddBassLine(bassoon, s, bars(kE, kClimbBar), "R-------", kSixteenth * 2, 43, 62, 0.95);
  AddBassLine(lowReed, s, bars(kFarewellBar, kLast), "R-------", kSixteenth * 2, 43, 66, 0.98);

  // A choir of clarinets holds the harmony under the sentimental moment and the farewell,
  // and the last chord.
  Voicer choirVoices(55, 74, 4);
  AddPad(winds, bars(kE, kClimbBar), choirVoices, 56);
  AddPad(winds, bars(kFarewellBar - 2, kLast), choirVoices, 54);
  AddSwell(winds, s.Bar(kE), s.Bar(kE + 4), 70, 110);
  AddSwell(winds, s.Bar(kE + 4), s.Bar(kClimbBar), 110, 90);
  AddSwell(winds, s.Bar(kFarewellBar - 2), s.Bar(kLast), 80, 100);
  AddRolledChord(winds, s.Bar(kLast), "G3 D4 G4 B4", kSixteenth / 2, s.Bar(kLast) + 3 * kTicksPerQuarter, 58);
  AddRolledChord(pizzicato, s.Bar(kLast), "G2 D3 G3 B3 D4 G4", kSixteenth / 2, s.Bar(kRing), 80);
  AddRolledChord(bass, s.Bar(kLast), "G1", 0, s.Bar(kRing), 74);
  AddMelody(flute, s, s.Bar(kLast), "G5:16 |", {70, 1.0, 0});
  AddMelody(xylophone, s, s.Bar(kLast), "G5:1 B5:1 D6:1 >G6:13 |", {70, 1.0, 0});

  // Light kit: side stick and brushed hats, wood blocks for the grumble and the tiptoe,
  // a brushed snare for the chase, a ride for the sentimental moment.
  const std::vector<std::string_view> kKit = {"36:x.......x.......", "37:....x.......x...", "42:..x...x...x...x."};
  const std::vector<std::string_view> kKitFill = {"36:x.......x.......", "37:....x...x.x.xxxx", "42:..x...x........."};
  AddDrums(drums, s, kIntro, 2, {"36:x.......x.......", "37:....x.......x...", "76:x.......x......."}, 62);
  for (int section : {kA1, kA2, kA3, kA4, kA5, kA6}) {
    AddDrums(drums, s, section, 7, kKit, 66);
    AddDrums(drums, s, section + 7, 1, kKitFill, 66);
    AddDrums(drums, s, section, 1, {"81:x..............."}, 60);
  }
  for (int section : {kB, kB2, kB3}) {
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
    AddDrums(drums, s, section + 7, 1, {"36:x.......x.......", "38:x.x.x.x.xxxxxxxx"}, 64);
  }
  for (int section : {kE, kE2}) {
    AddDrums(drums, s, section, 8, {"36:x...............", "51:x...x...x...x...", "37:........x......."}, 56);
  }
  AddDrums(drums, s, kClimbBar, 3, {"36:x.......x.......", "42:x.x.x.x.x.x.x.x."}, 62);
  AddDrums(drums, s, kClimbBar + 3, 1, {"36:x.......x.......", "38:....x...xxxxXXXX"}, 66);
  AddDrums(drums, s, kTagBar, 1, kKit, 66);
  AddDrums(drums, s, kTagBar + 1, 1, {"36:X.......X.......", "49:X...............", "81:........x......."}, 70);
  AddDrums(drums, s, kFarewellBar, 2, {"51:x...x...x...x..."}, 50);
  AddDrums(drums, s, kLast, 1, {"36:x...............", "49:x..............."}, 64);
  return s;
}

}  // namespace velmora::midi_gen
