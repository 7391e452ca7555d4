#include "platform/sdl/trace.h"

#include <cstdio>

namespace velmora::platform {

std::int64_t ClockNs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void TraceLine(const std::string& line) {
  if constexpr (kTrace) std::fprintf(stderr, "velmora-trace %s\n", line.c_str());
}

}  // namespace velmora::platform
