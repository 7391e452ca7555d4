// The character sprite set: for each of the five characters one mask and its
// poses, kept in the program as whole BMP file images.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/image.h"

namespace velmora::content {

// The whole BMP file image of the holder `name` ("picTu_M", "picMa_03"); empty when no such holder.
std::span<const std::uint8_t> SpriteFile(std::string_view name);

// The names of all 36 holders, in the order of the table of the set.
std::span<const std::string_view> SpriteHolderNames();

// Read-only views (white outside); nullopt for an unknown code or pose.
// A view covers the whole bitmap, also the columns of Tu and Sa beyond 321.
std::optional<platform::BitmapView> SpriteMask(std::string_view characterCode);  // "Tu","Ko","Ma","Ao","Sa"
std::optional<platform::BitmapView> SpritePose(std::string_view characterCode, int pose);

}  // namespace velmora::content
