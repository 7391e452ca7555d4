#include "platform/sdl/display_name.h"

#include <charconv>

namespace velmora::platform {

namespace {

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::optional<int> ScreenOfDisplayName(std::string_view name) {
  const std::size_t colon = name.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view rest = name.substr(colon + 1);
  const std::size_t dot = rest.find('.');
  if (!AllDigits(rest.substr(0, dot))) return std::nullopt;
  if (dot == std::string_view::npos) return 0;
  const std::string_view screen = rest.substr(dot + 1);
  int number = 0;
  if (!AllDigits(screen) || std::from_chars(screen.data(), screen.data() + screen.size(), number).ec != std::errc{}) {
    return std::nullopt;
  }
  return number;
}

}  // namespace velmora::platform
