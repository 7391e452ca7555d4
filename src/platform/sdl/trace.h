// The whole-program trace for bench/whole_program.sh: the trace build writes a
// "velmora-trace" line on stderr for the first frame, every handler, every
// present, timer tick and caption; the others compile every trace call away.
#pragma once

#include <time.h>

#include <cstdint>
#include <string>

namespace velmora::platform {

#ifdef VELMORA_TRACE
inline constexpr bool kTrace = true;
#else
inline constexpr bool kTrace = false;
#endif

std::int64_t ClockNs(clockid_t clock);

void TraceLine(const std::string& line);

// How long a piece of work took, in microseconds: "<what> <us>".
class TraceSpan {
 public:
  explicit TraceSpan(const char* what) : what_(what), startNs_(kTrace ? ClockNs(CLOCK_MONOTONIC) : 0) {}
  ~TraceSpan() {
    if constexpr (kTrace)
      TraceLine(std::string(what_) + " " + std::to_string((ClockNs(CLOCK_MONOTONIC) - startNs_) / 1000));
  }
  TraceSpan(const TraceSpan&) = delete;
  TraceSpan& operator=(const TraceSpan&) = delete;

 private:
  const char* what_;
  std::int64_t startNs_;
};

}  // namespace velmora::platform
