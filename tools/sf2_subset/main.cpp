// sf2_subset: writes a SoundFont holding only the presets some MIDI files
// play, from a full General MIDI SoundFont, for the Windows folder, which
// ships its own. Usage: sf2_subset FULL.sf2 OUT.sf2 PIECE.mid...
//
// The presets, their instruments and their samples are copied as they are,
// so the synthesizer renders each note as from the full file. The pieces are
// read, and each preset chosen, as the player reads and chooses them.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/media/preset_choice.h"
#include "platform/media/smf_reader.h"
#include "platform/media/synth_engine.h"
#include "sf2_file.h"

namespace {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  using namespace velmora::sf2_subset;
  if (argc < 4) {
    std::fprintf(stderr, "usage: sf2_subset FULL.sf2 OUT.sf2 PIECE.mid...\n");
    return 2;
  }
  try {
    const std::vector<std::uint8_t> fullFile = ReadFile(argv[1]);
    const SoundFont full = ParseSoundFont(fullFile);
    std::set<Preset> wanted;
    const auto want = [&](const velmora::platform::SmfPreset& preset) {
      const auto chosen =
          velmora::platform::ChoosePreset(preset, [&](int bank, int program) { return full.Has(bank, program); });
      if (!chosen) {
        throw std::runtime_error("the SoundFont has no preset for bank " + std::to_string(preset.bank) + " program " +
                                 std::to_string(preset.program));
      }
      wanted.insert(*chosen);
    };
    // What every piece starts on, as the player holds them for the whole run.
    for (const auto& [bank, program] : velmora::platform::kDefaultPresets) {
      want({bank, program, bank == velmora::platform::kPercussionBank});
    }
    for (int i = 3; i < argc; ++i) {
      const auto piece = velmora::platform::ReadSmf(ReadFile(argv[i]));
      if (!piece) throw std::runtime_error(std::string(argv[i]) + " is not a MIDI file the player plays");
      for (const auto& preset : piece->presets) want(preset);
    }
    const std::vector<std::uint8_t> subset = WriteSubset(full, wanted);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(subset.data()), static_cast<std::streamsize>(subset.size()));
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
    std::printf("sf2_subset: %zu presets, %zu bytes\n", wanted.size(), subset.size());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sf2_subset: %s\n", e.what());
    return 1;
  }
  return 0;
}
