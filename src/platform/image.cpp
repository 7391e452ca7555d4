#include "platform/image.h"

namespace velmora::platform {

namespace {

std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
         (std::uint32_t{b[at + 3]} << 24);
}

std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

}  // namespace

std::optional<BitmapView> BitmapView::FromBmpFile(std::span<const std::uint8_t> file) {
  constexpr std::size_t kHeaders = 54;
  if (file.size() < kHeaders || file[0] != 'B' || file[1] != 'M') return std::nullopt;
  const std::uint32_t offset = ReadU32(file, 10);
  const std::uint32_t infoSize = ReadU32(file, 14);
  const auto width = static_cast<std::int32_t>(ReadU32(file, 18));
  const auto height = static_cast<std::int32_t>(ReadU32(file, 22));
  if (infoSize != 40 || ReadU16(file, 28) != 24 || ReadU32(file, 30) != 0) return std::nullopt;
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return std::nullopt;
  const std::size_t need = static_cast<std::size_t>(offset) + PaddedRowBytes(width) * static_cast<std::size_t>(height);
  if (offset < kHeaders || need > file.size()) return std::nullopt;
  return BitmapView(file.data() + offset, width, height);
}

}  // namespace velmora::platform
