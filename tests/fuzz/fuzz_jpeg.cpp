// Any bytes given to the JPEG decoder either decode into a picture of the size
// the header gives or fail with the one error type; nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/fatal.h"
#include "platform/jpeg/jpeg_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const velmora::platform::Image image = velmora::platform::DecodeJpeg(std::span(data, size), "fuzz input");
    const auto expected = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expected) std::abort();
    for (velmora::platform::Pixel p : image.pixels) {
      if (p > velmora::platform::kWhite) std::abort();  // the top byte of a surface pixel is always 0
    }
  } catch (const velmora::platform::FatalError&) {
  }
  return 0;
}
