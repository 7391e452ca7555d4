// Writes 8-bit RGBA pictures as PNG files: the icon generator's only output format.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace velmora::icon_gen {

// rgba holds width * height pixels, rows top to bottom, straight (not premultiplied)
// alpha. Throws std::runtime_error naming the file and the reason on any failure.
void WritePng(const std::filesystem::path& path, int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace velmora::icon_gen
