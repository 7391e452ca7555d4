// The five pieces of the game's background music, each composed as a score.
#pragma once

#include <string_view>
#include <vector>

#include "score.h"

namespace velmora::midi_gen {

struct Piece {
  std::string_view fileName;
  Score (*compose)();
};

// Every piece, in the order the story first plays them.
const std::vector<Piece>& Pieces();

Score ComposeNigiwau();
Score ComposeSiny018();
Score Compose5xDays();
Score ComposeTako();
Score ComposeTkFree2();

}  // namespace velmora::midi_gen
