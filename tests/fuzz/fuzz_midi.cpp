// The MIDI open path as the music module drives it: the input becomes the file
// that "open" names, and an accepted file is played a little on the real
// synthesizer (offline, when a SoundFont is installed), queried, stopped and
// closed. Every command must come back with a result code; nothing may crash or hang.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/media/fluid_sequencer.h"
#include "platform/media/media_interpreter.h"
#include "platform/media/smf_reader.h"

namespace {

using velmora::platform::FluidSequencer;
using velmora::platform::MediaInterpreter;

constexpr int kRenderFrames = 4096;  // about 90 ms of the piece

struct Harness {
  Harness() {
    char pattern[] = "/tmp/velmora-fuzz-midi-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    dir = pattern;
    FluidSequencer::Options options;
    options.output = FluidSequencer::Output::Offline;
    options.reverbAndChorus = false;
    auto fluid = std::make_unique<FluidSequencer>(options);
    sequencer = fluid.get();
    media = std::make_unique<MediaInterpreter>(std::move(fluid), dir);
  }
  ~Harness() {
    media.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  std::uint32_t Send(const char* command) { return media->SendString(command, nullptr, 0, 0); }

  std::filesystem::path dir;
  FluidSequencer* sequencer = nullptr;
  std::unique_ptr<MediaInterpreter> media;
  std::vector<float> sound = std::vector<float>(2 * kRenderFrames);
};

Harness& TheHarness() {
  static Harness harness;
  return harness;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The reader alone, on the bytes as they are.
  const auto piece = velmora::platform::ReadSmf(std::vector<std::uint8_t>(data, data + size));
  if (piece && (piece->lengthSeconds < 0 || piece->lengthSeconds > velmora::platform::kMaxPieceSeconds)) std::abort();

  Harness& h = TheHarness();
  {
    std::ofstream out(h.dir / "piece.mid", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  if (h.Send("open \"piece.mid\" type sequencer alias midifile") == velmora::platform::kMciSuccess) {
    h.Send("play midifile from 0");
    h.sequencer->Render(h.sound);
    char reply[32] = {};
    h.media->SendString("status midifile mode", reply, sizeof reply, 0);
    h.Send("stop midifile ");
    h.Send("play midifile from 0");
    h.sequencer->Render(h.sound);
    if (h.Send("close midifile") != velmora::platform::kMciSuccess) std::abort();
  }
  return 0;
}
