#include "jpeg_file.h"

#include <turbojpeg.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace velmora::back_gen {
namespace {

struct CompressorCloser {
  void operator()(void* handle) const { tjDestroy(handle); }
};
struct JpegBufferFree {
  void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

}  // namespace

void WriteJpeg(const Canvas& canvas, const std::filesystem::path& path, int quality) {
  const std::unique_ptr<void, CompressorCloser> compressor(tjInitCompress());
  if (!compressor) {
    throw std::runtime_error(path.string() + ": cannot start the JPEG compressor: " + tjGetErrorStr2(nullptr));
  }
  const std::vector<unsigned char> rgb = canvas.ToRgb8();
  unsigned char* raw = nullptr;
  unsigned long size = 0;
  const int status = tjCompress2(compressor.get(), rgb.data(), canvas.Width(), 0, canvas.Height(), TJPF_RGB, &raw,
                                 &size, TJSAMP_420, quality, TJFLAG_ACCURATEDCT);
  const std::unique_ptr<unsigned char, JpegBufferFree> jpeg(raw);
  if (status != 0) {
    throw std::runtime_error(path.string() + ": JPEG compression failed: " + tjGetErrorStr2(compressor.get()));
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(jpeg.get()), static_cast<std::streamsize>(size));
  out.close();
  if (!out) {
    throw std::runtime_error(path.string() + ": cannot write the file");
  }
}

}  // namespace velmora::back_gen
