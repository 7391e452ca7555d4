// Where a line of a label's caption may end: Unicode's line-breaking rules,
// as libunibreak gives them, narrowed by the strict Japanese line-start and
// line-end prohibitions.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace velmora::platform {

// Whether a line may end after a byte of UTF-8 text.
enum class BreakAfter : std::uint8_t { No, Allowed, Mandatory };

// Unicode's rules alone: one entry per byte of `utf8`; bytes inside a
// character are No.
std::vector<BreakAfter> UnicodeLineBreaks(std::string_view utf8);

// What a label breaks at: Unicode's opportunities less those that would begin
// a line with a small kana, a prolonged sound mark, a closing mark or a stop,
// or end one with an opening mark.
std::vector<BreakAfter> LineBreakOpportunities(std::string_view utf8);

}  // namespace velmora::platform
