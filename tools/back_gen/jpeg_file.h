// Writes a painted canvas as a baseline JPEG through TurboJPEG.
#pragma once

#include <filesystem>

#include "canvas.h"

namespace velmora::back_gen {

// Throws std::runtime_error naming the file and the reason on any failure.
void WriteJpeg(const Canvas& canvas, const std::filesystem::path& path, int quality);

}  // namespace velmora::back_gen
