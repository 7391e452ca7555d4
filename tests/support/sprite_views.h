// A character's mask and poses as read-only bitmap views, found by her code
// through the stage's sprite placement, the one table of codes and mask names.
#pragma once

#include <optional>
#include <string_view>

#include "platform/image.h"

namespace velmora::test_support {

// nullopt for an unknown code ("Tu", "Ko", "Ma", "Ao", "Sa" are known) or pose.
std::optional<platform::BitmapView> SpriteMask(std::string_view characterCode);
std::optional<platform::BitmapView> SpritePose(std::string_view characterCode, int pose);

}  // namespace velmora::test_support
