#include "bench_host.h"

#include <turbojpeg.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/host_paths.h"
#include "platform/jpeg/jpeg_decode.h"

namespace velmora::bench {

namespace {

[[noreturn]] void Die(const std::string& message) {
  std::fprintf(stderr, "velmora_bench: %s\n", message.c_str());
  std::exit(2);
}

}  // namespace

std::filesystem::path StageDir() {
  if (const char* dir = std::getenv("VELMORA_STAGE_DIR"); dir && *dir) return dir;
  return VELMORA_BENCH_STAGE_DIR;
}

platform::Image BenchHost::LoadPicture(std::string_view windowsPath) {
  log.push_back("picture " + std::string(windowsPath));
  const std::filesystem::path file = platform::ResolveHostPath(windowsPath, stageDir_);
  filesDecoded.push_back(file);
  return platform::LoadJpegFile(file, windowsPath);
}

PlainDecoder::PlainDecoder() : handle_(tjInitDecompress()) {
  if (!handle_) Die("tjInitDecompress failed");
}

PlainDecoder::~PlainDecoder() { tjDestroy(handle_); }

std::size_t PlainDecoder::Decode(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) Die("cannot open " + file.string());
  bytes_.resize(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colourspace = 0;
  const auto size = static_cast<unsigned long>(bytes_.size());
  if (tjDecompressHeader3(handle_, bytes_.data(), size, &width, &height, &subsampling, &colourspace) != 0) {
    Die(file.string() + ": " + tjGetErrorStr2(handle_));
  }
  pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  if (tjDecompress2(handle_, bytes_.data(), size, pixels_.data(), width, width * 4, height, TJPF_BGRX, 0) != 0) {
    Die(file.string() + ": " + tjGetErrorStr2(handle_));
  }
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

}  // namespace velmora::bench
