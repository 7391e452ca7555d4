// Which of the SoundFont's instruments are held in memory, and how many open
// pieces hold each. An instrument no piece holds any more waits to be let go
// of, unless a piece opened meanwhile takes it up again; one that is neither
// held nor waiting has to be read from the SoundFont first.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <span>
#include <utility>

namespace velmora::platform {

class PresetPins {
 public:
  using Preset = std::pair<int, int>;  // (bank, program)

  // Held for the whole run, whoever else takes it up or lets it go.
  void HoldForTheRun(Preset preset);

  // Takes `preset` up for one more piece where it is in memory, held or
  // waiting to be let go of; false, and nothing changes, where it must be read first.
  bool TakeUpIfInMemory(Preset preset);
  // Read into memory just now, for one piece.
  void ReadFor(Preset preset);
  // A piece that closes lets go of everything it held.
  void LetGo(std::span<const Preset> held);

  bool AnyToUnload() const { return !unheld_.empty(); }
  // The instruments no piece holds, to be unloaded now; none wait after this.
  std::set<Preset> TakeToUnload();

  // How many instruments are in memory: held, or waiting to be unloaded.
  std::size_t InMemory() const;

 private:
  std::map<Preset, int> holders_;  // how many open pieces hold each (the run counts as one)
  std::set<Preset> unheld_;        // in memory and held by no open piece
};

}  // namespace velmora::platform
