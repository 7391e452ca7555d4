// The character sprite set: for each of the five characters one mask and its
// poses, kept in the program as whole BMP file images.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace velmora::content {

// The whole BMP file image of the holder `name` ("picTu_M", "picMa_03"); empty when no such holder.
std::span<const std::uint8_t> SpriteFile(std::string_view name);

// The names of all 36 holders, in the order of the table of the set.
std::span<const std::string_view> SpriteHolderNames();

}  // namespace velmora::content
