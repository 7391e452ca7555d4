// Windows has one video driver beneath SDL, its own: nothing to choose and
// no environment to set, and a screen always to show on.
#include <string>

#include "platform/sdl/video_route.h"

namespace velmora::platform {

void ChooseVideoDriver() {}

const std::string& NoScreenReason() {
  static const std::string none;
  return none;
}

}  // namespace velmora::platform
