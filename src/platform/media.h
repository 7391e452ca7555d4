// The media command interface: the program drives its music by command
// strings sent to a device table, the way the old desktop media layer did.
#pragma once

#include <cstdint>
#include <string_view>

namespace velmora::platform {

// Result codes the music module relies on.
constexpr std::uint32_t kMciSuccess = 0;
constexpr std::uint32_t kMciInvalidDeviceName = 263;  // the alias names no open device

class Media {
 public:
  virtual ~Media() = default;

  // command: the command text; reply: a buffer of replyLength characters (may be
  // null when replyLength is 0) that receives the reply text, cut to fit and
  // NUL-terminated; notifyWindow: a window for completion notices (unused, 0).
  virtual std::uint32_t SendString(std::string_view command, char* reply, std::uint32_t replyLength,
                                   std::uintptr_t notifyWindow) = 0;
};

}  // namespace velmora::platform
