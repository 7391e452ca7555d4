#include "pieces.h"

namespace velmora::midi_gen {

const std::vector<Piece>& Pieces() {
  static const std::vector<Piece> kPieces = {
      {"nigiwau.mid", ComposeNigiwau}, {"siny018.mid", ComposeSiny018},  {"5x_days.mid", Compose5xDays},
      {"tako.mid", ComposeTako},       {"tk_free2.mid", ComposeTkFree2},
  };
  return kPieces;
}

}  // namespace velmora::midi_gen
