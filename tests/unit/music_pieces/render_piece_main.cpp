// render_piece: renders MIDI files through the program's sequencer into 32-bit
// float WAV files beside them, to be heard, measured and looked at.
// usage: render_piece <file.mid>...
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "piece_render.h"

namespace {

void Put(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool WriteWav(const std::filesystem::path& path, const std::vector<float>& stereo) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const auto dataBytes = static_cast<std::uint32_t>(stereo.size() * sizeof(float));
  const std::uint32_t rate = velmora::music_pieces::kRenderRate;
  out.write("RIFF", 4);
  Put(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);
  Put(out, 3, 2);  // IEEE float
  Put(out, 2, 2);
  Put(out, rate, 4);
  Put(out, rate * 2 * sizeof(float), 4);
  Put(out, 2 * sizeof(float), 2);
  Put(out, 32, 2);
  out.write("data", 4);
  Put(out, dataBytes, 4);
  out.write(reinterpret_cast<const char*>(stereo.data()), static_cast<std::streamsize>(dataBytes));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: render_piece <file.mid>...\n");
    return 2;
  }
  try {
    for (int i = 1; i < argc; ++i) {
      const std::filesystem::path midi = argv[i];
      const velmora::music_pieces::Rendering r = velmora::music_pieces::RenderPiece(midi);
      std::filesystem::path wav = midi;
      wav.replace_extension(".wav");
      if (!WriteWav(wav, r.stereo)) {
        std::fprintf(stderr, "render_piece: cannot write %s\n", wav.string().c_str());
        return 1;
      }
      const std::size_t frames = r.stereo.size() / 2;
      std::printf("%s: %.2f s, RMS %.1f dBFS, peak %.1f dBFS\n", midi.filename().string().c_str(), r.lengthSeconds,
                  velmora::music_pieces::RmsDb(r.stereo, 0, frames),
                  velmora::music_pieces::PeakDb(r.stereo, 0, frames));
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "render_piece: %s\n", error.what());
    return 1;
  }
  return 0;
}
