// The one form every way a picture can be unusable is reported in.
#pragma once

#include <string>
#include <string_view>

#include "platform/fatal.h"

namespace velmora::platform {

[[noreturn]] inline void FailPicture(std::string_view name, std::string_view reason) {
  throw FatalError("cannot load the picture " + std::string(name) + ": " + std::string(reason));
}

}  // namespace velmora::platform
