// The MIDI files the end-to-end tests play, written from the tests' one MIDI
// writer. Usage: velmora_test_midi KIND [NUMBER] OUT
//   chord OUT        C, E and G of the piano held three beats at 120 a minute: 1.5 s
//   scale TEMPO OUT  twelve eighth notes up from middle C, at TEMPO us a quarter
//   spread N OUT     N notes struck at once across the 16 channels, held a beat
//   stacked N OUT    N strikes and releases of middle C, all at tick 0
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/smf_writer.h"

namespace {

using velmora::platform::testing::Smf;
using velmora::platform::testing::Track;
using velmora::platform::testing::WriteFile;

std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value); }

Track Chord() {
  Track t;
  t.Tempo(0, 500'000).Program(0, 0, 0);
  for (int key : {60, 64, 67}) t.Event(0, {0x90, Byte(key), 100});
  t.Event(1440, {0x80, 60, 0}).Event(0, {0x80, 64, 0}).Event(0, {0x80, 67, 0});
  return t.End();
}

Track Scale(std::uint32_t microsPerQuarter) {
  Track t;
  t.Tempo(0, microsPerQuarter).Program(0, 0, 0);
  for (int key = 60; key < 72; ++key) t.Note(0, 0, key, 240);
  return t.End();
}

Track Spread(int notes) {
  Track t;
  t.Tempo(0, 500'000);
  auto key = [](int i) { return Byte(20 + (i / 16) % 100); };
  for (int i = 0; i < notes; ++i) t.Event(0, {Byte(0x90 | (i % 16)), key(i), 100});
  for (int i = 0; i < notes; ++i) t.Event(i == 0 ? 480 : 0, {Byte(0x80 | (i % 16)), key(i), 0});
  return t.End();
}

Track Stacked(int notes) {
  Track t;
  t.Tempo(0, 500'000);
  for (int i = 0; i < notes; ++i) t.Event(0, {0x90, 60, 64}).Event(0, {0x80, 60, 0});
  return t.End();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string kind = argc > 1 ? argv[1] : "";
  const bool counted = kind == "scale" || kind == "spread" || kind == "stacked";
  if ((kind != "chord" && !counted) || argc != (counted ? 4 : 3)) {
    std::fprintf(stderr, "usage: velmora_test_midi chord OUT | scale TEMPO OUT | spread N OUT | stacked N OUT\n");
    return 2;
  }
  const long number = counted ? std::strtol(argv[2], nullptr, 10) : 0;
  const Track track = kind == "chord"    ? Chord()
                      : kind == "scale"  ? Scale(static_cast<std::uint32_t>(number))
                      : kind == "spread" ? Spread(static_cast<int>(number))
                                         : Stacked(static_cast<int>(number));
  WriteFile(argv[argc - 1], Smf({track}, 0));
  return 0;
}
