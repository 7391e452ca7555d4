// Background pictures: JPEG files decoded into 0x00RRGGBB images, with every
// way a file can be unusable reported as one FatalError that names it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "platform/image.h"

namespace velmora::platform {

// Larger pictures are refused from their header, before any pixel memory is taken.
constexpr int kMaxJpegSide = 4096;
// Larger files are refused before they are read.
constexpr std::uintmax_t kMaxJpegFileBytes = 32u * 1024 * 1024;

// Throws FatalError("cannot load the picture <nameForErrors>: <reason>").
Image DecodeJpeg(std::span<const std::uint8_t> data, std::string_view nameForErrors);
Image LoadJpegFile(const std::filesystem::path& path, std::string_view nameForErrors);

}  // namespace velmora::platform
