#include "platform/jpeg/jpeg_decode.h"

#include <turbojpeg.h>

#include <bit>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/jpeg/picture_error.h"

namespace velmora::platform {

namespace {

struct TjDeleter {
  void operator()(void* handle) const { tjDestroy(handle); }
};
using TjHandle = std::unique_ptr<void, TjDeleter>;

// Photoshop writes CMYK with an Adobe APP14 marker and stores the channels
// inverted (255 is no ink); every CMYK JPEG that carries that marker follows it.
bool HasAdobeMarker(std::span<const std::uint8_t> data) {
  std::size_t i = 2;
  while (i + 4 <= data.size() && data[i] == 0xFF) {
    const std::uint8_t marker = data[i + 1];
    if (marker == 0xDA || marker == 0xD9) break;  // start of scan, end of image
    const std::size_t length = (std::size_t{data[i + 2]} << 8) | data[i + 3];
    if (length < 2) break;
    if (marker == 0xEE && length >= 7 && i + 9 <= data.size() && std::memcmp(&data[i + 4], "Adobe", 5) == 0) {
      return true;
    }
    i += 2 + length;
  }
  return false;
}

Pixel CmykToRgb(const std::uint8_t* p, bool inverted) {
  auto channel = [&](std::uint8_t ink) {
    const unsigned c = inverted ? ink : 255u - ink;
    const unsigned k = inverted ? p[3] : 255u - p[3];
    return static_cast<std::uint8_t>((c * k + 127) / 255);
  };
  return Rgb(channel(p[0]), channel(p[1]), channel(p[2]));
}

// The decoder allocates its own buffers (a progressive file's whole
// coefficients, as much again as the pixels) and reports running out only
// as its text; TurboJPEG has no code for it. These are libjpeg's and
// TurboJPEG's own wordings.
bool SaysOutOfMemory(const char* message) {
  return message != nullptr &&
         (std::strstr(message, "Insufficient memory") != nullptr || std::strstr(message, "Memory allocation failure"));
}

constexpr std::string_view kNoMemory = "not enough memory to decode it";

[[noreturn]] void FailFromDecoder(std::string_view name, const char* message) {
  if (SaysOutOfMemory(message)) FailPicture(name, kNoMemory);
  FailPicture(name, message != nullptr ? message : "the decoder failed");
}

}  // namespace

// A picture as large as the limits allow takes 64 MB, twice that for CMYK,
// and memory may not be there: that is this file's failure like any other.
Image DecodeJpeg(std::span<const std::uint8_t> data, std::string_view nameForErrors) try {
  if (data.empty()) FailPicture(nameForErrors, "the file is empty");
  if (data.size() < 4 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF) {
    FailPicture(nameForErrors, "not a JPEG file");
  }
  TjHandle tj(tjInitDecompress());
  if (!tj) FailFromDecoder(nameForErrors, tjGetErrorStr2(nullptr));

  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colourspace = 0;
  if (tjDecompressHeader3(tj.get(), data.data(), static_cast<unsigned long>(data.size()), &width, &height, &subsampling,
                          &colourspace) != 0) {
    FailFromDecoder(nameForErrors, tjGetErrorStr2(tj.get()));
  }
  if (width <= 0 || height <= 0) FailPicture(nameForErrors, "the picture has no pixels");
  if (width > kMaxJpegSide || height > kMaxJpegSide) {
    FailPicture(nameForErrors, std::to_string(width) + " x " + std::to_string(height) + " pixels is larger than " +
                                   std::to_string(kMaxJpegSide) + " x " + std::to_string(kMaxJpegSide));
  }

  const bool cmyk = colourspace == TJCS_CMYK || colourspace == TJCS_YCCK;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  Image image{width, height, std::vector<Pixel>(count)};
  // A damaged or cut-off file decodes with a warning into grey blocks; that
  // picture is not the one the scenario meant, so it is reported like any other failure.
  auto decode = [&](std::uint8_t* out, int format) {
    if (tjDecompress2(tj.get(), data.data(), static_cast<unsigned long>(data.size()), out, width, width * 4, height,
                      format, TJFLAG_STOPONWARNING) != 0) {
      FailFromDecoder(nameForErrors, tjGetErrorStr2(tj.get()));
    }
  };
  if (cmyk) {
    std::vector<std::uint8_t> raw(count * 4);
    decode(raw.data(), TJPF_CMYK);
    const bool inverted = HasAdobeMarker(data);
    for (std::size_t i = 0; i < count; ++i) image.pixels[i] = CmykToRgb(&raw[i * 4], inverted);
  } else {
    // Straight into the picture: these byte orders are 0xXXRRGGBB in memory,
    // and only the unused top byte needs clearing.
    decode(reinterpret_cast<std::uint8_t*>(image.pixels.data()),
           std::endian::native == std::endian::little ? TJPF_BGRX : TJPF_XRGB);
    for (Pixel& p : image.pixels) p &= kWhite;
  }
  return image;
} catch (const std::bad_alloc&) {
  FailPicture(nameForErrors, kNoMemory);
}

}  // namespace velmora::platform
