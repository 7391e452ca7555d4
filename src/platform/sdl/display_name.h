// What the X display name in DISPLAY says about the screen it asks for.
#pragma once

#include <optional>
#include <string_view>

namespace velmora::platform {

// The screen number of "[host]:display[.screen]": 0 when none is given,
// nothing when the name is not of that form.
std::optional<int> ScreenOfDisplayName(std::string_view name);

}  // namespace velmora::platform
