// The benchmarks' host: the fake host with its manual clock, but with the
// background pictures really read and decoded from the stage folder, as the
// SDL host does.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/fake_host.h"

namespace velmora::bench {

// The folder holding back/ and sound/: $VELMORA_STAGE_DIR, else the build's own.
std::filesystem::path StageDir();

class BenchHost : public platform::FakeHost {
 public:
  explicit BenchHost(std::filesystem::path stageDir = StageDir()) : stageDir_(std::move(stageDir)) {}

  platform::Image LoadPicture(std::string_view windowsPath) override;

  // The host files decoded, in order.
  std::vector<std::filesystem::path> filesDecoded;

 private:
  std::filesystem::path stageDir_;
};

// Media that answers every command and plays nothing, for the benches that
// run the real window.
class SilentMedia : public platform::Media {
 public:
  std::uint32_t SendString(std::string_view, char*, std::uint32_t, std::uintptr_t) override {
    return platform::kMciSuccess;
  }
};

// Decoding as TurboJPEG alone does it, the baseline of every picture load:
// the file read whole, then decompressed into 32-bit pixels with one handle.
class PlainDecoder {
 public:
  PlainDecoder();
  ~PlainDecoder();
  PlainDecoder(const PlainDecoder&) = delete;
  PlainDecoder& operator=(const PlainDecoder&) = delete;

  // Returns the number of pixels decoded; aborts the run on a bad file.
  std::size_t Decode(const std::filesystem::path& file);

 private:
  void* handle_;
  std::vector<unsigned char> bytes_;
  std::vector<unsigned char> pixels_;
};

}  // namespace velmora::bench
