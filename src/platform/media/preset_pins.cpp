#include "platform/media/preset_pins.h"

#include <algorithm>

namespace velmora::platform {

void PresetPins::HoldForTheRun(Preset preset) {
  ++holders_[preset];
  unheld_.erase(preset);
}

bool PresetPins::TakeUpIfInMemory(Preset preset) {
  int& count = holders_[preset];
  if (count == 0 && unheld_.erase(preset) == 0) return false;
  ++count;
  return true;
}

void PresetPins::ReadFor(Preset preset) { ++holders_[preset]; }

void PresetPins::LetGo(std::span<const Preset> held) {
  for (const Preset& preset : held) {
    int& count = holders_[preset];
    if (count > 0 && --count == 0) unheld_.insert(preset);
  }
}

std::set<PresetPins::Preset> PresetPins::TakeToUnload() { return std::exchange(unheld_, {}); }

std::size_t PresetPins::InMemory() const {
  const auto held = std::count_if(holders_.begin(), holders_.end(), [](const auto& entry) { return entry.second > 0; });
  return static_cast<std::size_t>(held) + unheld_.size();
}

}  // namespace velmora::platform
