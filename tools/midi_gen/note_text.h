// The small readers the note text is built from, shared by the arranging code.
#pragma once

#include <string_view>
#include <vector>

#include "score.h"

namespace velmora::midi_gen {

// The words of `text` between blanks.
std::vector<std::string_view> SplitBlanks(std::string_view text);
// `text` as a whole decimal number; throws std::runtime_error naming `context` otherwise.
int ParseInt(std::string_view text, std::string_view context);

}  // namespace velmora::midi_gen
