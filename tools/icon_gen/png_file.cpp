#include "png_file.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::icon_gen {
namespace {

constexpr int kChannels = 4;
constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

enum class Filter : std::uint8_t { None, Sub, Up, Average, Paeth };

std::uint8_t PaethPredictor(int left, int up, int upLeft) {
  const int estimate = left + up - upLeft;
  const int toLeft = std::abs(estimate - left);
  const int toUp = std::abs(estimate - up);
  const int toUpLeft = std::abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<std::uint8_t>(left);
  if (toUp <= toUpLeft) return static_cast<std::uint8_t>(up);
  return static_cast<std::uint8_t>(upLeft);
}

// One filtered row; prev is the unfiltered row above, all zero for the first.
void FilterRow(Filter filter, std::span<const std::uint8_t> row, std::span<const std::uint8_t> prev,
               std::span<std::uint8_t> out) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    const int left = i >= kChannels ? row[i - kChannels] : 0;
    const int up = prev[i];
    const int upLeft = i >= kChannels ? prev[i - kChannels] : 0;
    int predicted = 0;
    switch (filter) {
      case Filter::None:
        predicted = 0;
        break;
      case Filter::Sub:
        predicted = left;
        break;
      case Filter::Up:
        predicted = up;
        break;
      case Filter::Average:
        predicted = (left + up) / 2;
        break;
      case Filter::Paeth:
        predicted = PaethPredictor(left, up, upLeft);
        break;
    }
    out[i] = static_cast<std::uint8_t>(row[i] - predicted);
  }
}

// The usual heuristic: per row, the filter whose output has the smallest sum of
// magnitudes (as signed bytes) tends to deflate best.
std::vector<std::uint8_t> FilteredScanlines(int width, int height, std::span<const std::uint8_t> rgba) {
  const std::size_t stride = static_cast<std::size_t>(width) * kChannels;
  std::vector<std::uint8_t> out;
  out.reserve((stride + 1) * static_cast<std::size_t>(height));
  const std::vector<std::uint8_t> zeros(stride, 0);
  std::vector<std::uint8_t> candidate(stride);
  std::vector<std::uint8_t> best(stride);
  for (int y = 0; y < height; ++y) {
    const auto row = rgba.subspan(static_cast<std::size_t>(y) * stride, stride);
    const auto prev = y == 0 ? std::span<const std::uint8_t>(zeros) : rgba.subspan((y - 1) * stride, stride);
    Filter bestFilter = Filter::None;
    long bestCost = -1;
    for (Filter filter : {Filter::None, Filter::Sub, Filter::Up, Filter::Average, Filter::Paeth}) {
      FilterRow(filter, row, prev, candidate);
      long cost = 0;
      for (std::uint8_t v : candidate) cost += std::abs(static_cast<int>(static_cast<std::int8_t>(v)));
      if (bestCost < 0 || cost < bestCost) {
        bestCost = cost;
        bestFilter = filter;
        best.swap(candidate);
      }
    }
    out.push_back(static_cast<std::uint8_t>(bestFilter));
    out.insert(out.end(), best.begin(), best.end());
  }
  return out;
}

void PutBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> data) {
  PutBigEndian32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  // The CRC covers the chunk type and its data, not the length.
  const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  PutBigEndian32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

void WritePng(const std::filesystem::path& path, int width, int height, std::span<const std::uint8_t> rgba) {
  const auto fail = [&](const std::string& why) {
    throw std::runtime_error("cannot write " + path.string() + ": " + why);
  };
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * kChannels) {
    fail("the picture's size does not match its pixels");
  }

  std::vector<std::uint8_t> header;
  PutBigEndian32(header, static_cast<std::uint32_t>(width));
  PutBigEndian32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace

  const std::vector<std::uint8_t> raw = FilteredScanlines(width, height, rgba);
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) {
    fail("zlib could not compress the pixels");
  }
  packed.resize(packedSize);

  std::vector<std::uint8_t> file(kSignature.begin(), kSignature.end());
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", packed);
  PutChunk(file, "IEND", {});

  std::ofstream stream(path, std::ios::binary | std::ios::trunc);
  if (!stream) fail("cannot open it for writing");
  stream.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  if (!stream.flush()) fail("the write failed");
}

}  // namespace velmora::icon_gen
