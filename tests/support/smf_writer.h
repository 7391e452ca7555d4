// Small Standard MIDI Files written by the tests themselves: the unit tests,
// the fuzzers' seeds and, through velmora_test_midi, the end-to-end tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <vector>

namespace velmora::platform::testing {

class Track {
 public:
  Track& Event(std::uint32_t delta, std::initializer_list<std::uint8_t> data) {
    Vlq(delta);
    bytes_.insert(bytes_.end(), data);
    return *this;
  }
  // Bytes as they stand, delta times and running status included.
  Track& Raw(std::initializer_list<std::uint8_t> data) {
    bytes_.insert(bytes_.end(), data);
    return *this;
  }
  Track& Tempo(std::uint32_t delta, std::uint32_t microsPerQuarter) {
    return Event(delta,
                 {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(microsPerQuarter >> 16),
                  static_cast<std::uint8_t>(microsPerQuarter >> 8), static_cast<std::uint8_t>(microsPerQuarter)});
  }
  Track& Program(std::uint32_t delta, int channel, int program) {
    return Event(delta, {static_cast<std::uint8_t>(0xC0 | channel), static_cast<std::uint8_t>(program)});
  }
  Track& Note(std::uint32_t delta, int channel, int key, std::uint32_t duration, int velocity = 100) {
    Event(delta, {static_cast<std::uint8_t>(0x90 | channel), static_cast<std::uint8_t>(key),
                  static_cast<std::uint8_t>(velocity)});
    return Event(duration, {static_cast<std::uint8_t>(0x80 | channel), static_cast<std::uint8_t>(key), 0});
  }
  // A system-exclusive message: F0, the length of `data`, then `data`, its closing F7 included.
  Track& SysEx(std::uint32_t delta, const std::vector<std::uint8_t>& data) {
    Vlq(delta);
    bytes_.push_back(0xF0);
    Vlq(static_cast<std::uint32_t>(data.size()));
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    return *this;
  }
  Track& End(std::uint32_t delta = 0) { return Event(delta, {0xFF, 0x2F, 0x00}); }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  void Vlq(std::uint32_t value) {
    std::uint8_t groups[5];
    int n = 0;
    do {
      groups[n++] = value & 0x7F;
      value >>= 7;
    } while (value != 0);
    while (n > 1) bytes_.push_back(groups[--n] | 0x80);
    bytes_.push_back(groups[0]);
  }

  std::vector<std::uint8_t> bytes_;
};

inline void AppendBe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline std::vector<std::uint8_t> Smf(std::vector<Track> tracks, int format = 1, int division = 480) {
  std::vector<std::uint8_t> out = {'M', 'T', 'h', 'd'};
  AppendBe(out, 6, 4);
  AppendBe(out, static_cast<std::uint32_t>(format), 2);
  AppendBe(out, static_cast<std::uint32_t>(tracks.size()), 2);
  AppendBe(out, static_cast<std::uint32_t>(division), 2);
  for (const Track& track : tracks) {
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    AppendBe(out, static_cast<std::uint32_t>(track.bytes().size()), 4);
    out.insert(out.end(), track.bytes().begin(), track.bytes().end());
  }
  return out;
}

// Three quarter notes of piano at 120 bpm: 1.5 s from the first event to the last.
inline std::vector<std::uint8_t> ThreeNotes() {
  return Smf(
      {Track().Tempo(0, 500'000).Program(0, 0, 0).Note(0, 0, 60, 480).Note(0, 0, 64, 480).Note(0, 0, 67, 480).End()},
      0);
}

// `smf` in a RIFF file of type RMID, as the chunk `chunk`, after an INFO list.
inline std::vector<std::uint8_t> Rmid(const std::vector<std::uint8_t>& smf, const char (&chunk)[5]) {
  const auto le = [](std::vector<std::uint8_t>& out, std::size_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  std::vector<std::uint8_t> body = {'R', 'M', 'I', 'D', 'L', 'I', 'S', 'T', 5, 0, 0, 0, 'I', 'N', 'F', 'O', 'x', 0};
  body.insert(body.end(), chunk, chunk + 4);
  le(body, smf.size());
  body.insert(body.end(), smf.begin(), smf.end());
  std::vector<std::uint8_t> file = {'R', 'I', 'F', 'F'};
  le(file, body.size());
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

// Valid files, each a variant of ThreeNotes, that FluidSynth's own player
// played silent.
struct NamedFile {
  const char* what;
  std::vector<std::uint8_t> file;
};
inline std::vector<NamedFile> FilesFluidSynthsPlayerLeftSilent() {
  const auto plain = ThreeNotes();
  std::vector<std::uint8_t> longHeader = plain;
  longHeader[7] = 10;
  longHeader.insert(longHeader.begin() + 14, {0, 0, 0, 0});
  std::vector<std::uint8_t> unknownChunk = plain;
  unknownChunk.insert(unknownChunk.begin() + 14, {'X', 'F', 'I', 'R', 0, 0, 0, 3, 1, 2, 3});
  const auto notes = [] {
    return Track().Tempo(0, 500'000).Program(0, 0, 0).Note(0, 0, 60, 480).Note(0, 0, 64, 480).Note(0, 0, 67, 480);
  };
  std::vector<Track> manyTracks(128, Track().End());
  manyTracks[0] = notes().End();
  return {
      {"an MThd of length 10", longHeader},
      {"an unknown chunk before the track", unknownChunk},
      {"a track without its end-of-track event", Smf({notes()}, 0)},
      {"128 tracks", Smf(manyTracks)},
      {"RMID", Rmid(plain, "data")},
  };
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace velmora::platform::testing
