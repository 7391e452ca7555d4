// Writes the fuzzers' seed corpus: a few tiny JPEGs of the kinds the decoder
// meets (grey, colour at each subsampling, progressive, CMYK) and a few small
// Standard MIDI Files (format 0 and 1, tempo, programs, running status, drums).
#include <turbojpeg.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/smf_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Write(const std::filesystem::path& file, const Bytes& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "fuzz_seed_gen: cannot write %s\n", file.c_str());
    std::exit(1);
  }
}

struct JpegSeed {
  const char* name;
  int width, height, pixelFormat, subsampling, flags;
};

Bytes Jpeg(const JpegSeed& seed) {
  const int channels = tjPixelSize[seed.pixelFormat];
  Bytes pixels(static_cast<std::size_t>(seed.width * seed.height * channels));
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 37 + (i / 7) * 11);
  tjhandle tj = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  if (!tj || tjCompress2(tj, pixels.data(), seed.width, 0, seed.height, seed.pixelFormat, &out, &size, seed.subsampling,
                         75, seed.flags) != 0) {
    std::fprintf(stderr, "fuzz_seed_gen: %s: %s\n", seed.name, tjGetErrorStr2(tj));
    std::exit(1);
  }
  Bytes bytes(out, out + size);
  tjFree(out);
  tjDestroy(tj);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seed_gen <folder>\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  std::filesystem::create_directories(root / "fuzz_jpeg");
  std::filesystem::create_directories(root / "fuzz_midi");

  const JpegSeed jpegs[] = {
      {"grey_8x8", 8, 8, TJPF_GRAY, TJSAMP_GRAY, 0},
      {"colour_420_17x13", 17, 13, TJPF_RGB, TJSAMP_420, 0},
      {"colour_444_9x9", 9, 9, TJPF_BGRX, TJSAMP_444, 0},
      {"colour_422_progressive_24x16", 24, 16, TJPF_RGB, TJSAMP_422, TJFLAG_PROGRESSIVE},
      {"cmyk_8x8", 8, 8, TJPF_CMYK, TJSAMP_444, 0},
  };
  for (const JpegSeed& seed : jpegs) Write(root / "fuzz_jpeg" / (std::string(seed.name) + ".jpg"), Jpeg(seed));

  using velmora::platform::testing::Smf;
  using velmora::platform::testing::Track;
  // One note on the default piano.
  Write(root / "fuzz_midi" / "format0_note.mid",
        Smf({Track().Raw({0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0}).End()}, 0, 96));
  // A tempo track and a melody with a program change and running status.
  Write(root / "fuzz_midi" / "format1_tempo_program.mid",
        Smf({Track()
                 .Raw({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08})
                 .End(),
             Track()
                 .Raw({0x00, 0xC1, 40,   0x00, 0x91, 64,   90,   0x83, 0x60, 64,   0,    0x00, 67,
                       90,   0x83, 0x60, 67,   0,    0x00, 0xB1, 7,    100,  0x00, 0xE1, 0x00, 0x40})
                 .End()},
            1, 480));
  // Drums on channel 10, a text event and a controller reset.
  Write(root / "fuzz_midi" / "drums_text.mid",
        Smf({Track()
                 .Raw({0x00, 0xFF, 0x03, 0x04, 'd', 'r', 'u',  'm',  0x00, 0xB9, 121,  0,    0x00, 0x99,
                       36,   110,  0x3C, 0x89, 36,  0,   0x00, 0x99, 38,   100,  0x3C, 0x89, 38,   0})
                 .End()},
            1, 120));
  // A SysEx reset before the first note.
  Write(
      root / "fuzz_midi" / "sysex_note.mid",
      Smf({Track().Raw({0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7, 0x10, 0x90, 72, 80, 0x30, 0x90, 72, 0}).End()},
          0, 48));
  return 0;
}
