// midi_gen: composes the background music into a folder at build time, and with --check
// reads MIDI files back and reports what is in them.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pieces.h"
#include "score.h"
#include "smf.h"

namespace {

using velmora::midi_gen::FileReport;

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Prints a file's tracks and returns whether it is sound and 60 to 360 seconds long.
bool Check(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read\n", path.string().c_str());
    return false;
  }
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  FileReport report = velmora::midi_gen::ReadBack(data);
  std::printf(
      "%s: format %d, %zu tracks, %d ticks/quarter, %.1f bpm, %.2f s (last event tick %lld, last note-off tick %lld)\n",
      path.filename().string().c_str(), report.format, report.tracks.size(), report.ticksPerQuarter, report.firstBpm,
      report.lengthSeconds, static_cast<long long>(report.lastTick), static_cast<long long>(report.lastNoteOff));
  for (const velmora::midi_gen::TrackReport& track : report.tracks) {
    std::string channels;
    for (int channel : track.channels) {
      if (!channels.empty()) channels += ',';
      channels += std::to_string(channel + 1);
    }
    std::printf("  %-14s channel %-3s program %3d  notes %4d  range %3d-%-3d  unreleased %d\n", track.name.c_str(),
                channels.empty() ? "-" : channels.c_str(), track.program, track.noteCount,
                track.noteCount > 0 ? track.lowest : 0, track.noteCount > 0 ? track.highest : 0, track.unmatched);
  }
  auto timed = [](const char* what, const std::vector<velmora::midi_gen::TimedMeta>& metas) {
    std::printf("  %s:", what);
    for (const velmora::midi_gen::TimedMeta& meta : metas) {
      std::printf(" %.1f %s", meta.seconds, meta.text.c_str());
    }
    std::printf("\n");
  };
  timed("sections", report.sections);
  timed("keys", report.keys);
  bool ok = report.errors.empty();
  for (const std::string& error : report.errors) {
    std::printf("  ERROR %s\n", error.c_str());
  }
  if (report.format != 1) {
    std::printf("  ERROR not format 1\n");
    ok = false;
  }
  if (report.lengthSeconds < 60.0 || report.lengthSeconds > 360.0) {
    std::printf("  ERROR length %.2f s is outside 60 to 360 s\n", report.lengthSeconds);
    ok = false;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::fprintf(stderr, "usage: midi_gen <output folder>\n       midi_gen --check <file.mid>...\n");
    return 2;
  }
  if (args.front() == "--check") {
    bool ok = args.size() > 1;
    for (size_t i = 1; i < args.size(); ++i) {
      ok = Check(args[i]) && ok;
    }
    return ok ? 0 : 1;
  }
  try {
    std::filesystem::path folder = args.front();
    std::filesystem::create_directories(folder);
    for (const velmora::midi_gen::Piece& piece : velmora::midi_gen::Pieces()) {
      std::filesystem::path path = folder / piece.fileName;
      velmora::midi_gen::Score score;
      try {
        score = piece.compose();
        velmora::midi_gen::Finalise(score);
      } catch (const std::exception& error) {
        std::fprintf(stderr, "midi_gen: %s: %s\n", path.filename().string().c_str(), error.what());
        return 1;
      }
      if (!WriteFile(path, velmora::midi_gen::Render(score))) {
        std::fprintf(stderr, "midi_gen: cannot write %s\n", path.string().c_str());
        return 1;
      }
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "midi_gen: %s\n", error.what());
    return 1;
  }
  return 0;
}
