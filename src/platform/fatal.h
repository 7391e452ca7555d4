// The one error type of the program: a platform call that cannot go on (a
// picture that does not load, a screen that cannot be taken). Only main catches it.
#pragma once

#include <stdexcept>
#include <string>

namespace velmora::platform {

class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace velmora::platform
