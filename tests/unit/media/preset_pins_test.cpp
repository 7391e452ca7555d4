#include "platform/media/preset_pins.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace velmora::platform {
namespace {

using Preset = PresetPins::Preset;
using Set = std::set<Preset>;
constexpr Preset kPiano{0, 0};
constexpr Preset kFlute{0, 73};
constexpr Preset kDrums{128, 0};

TEST(PresetPins, AnInstrumentIsUnloadedOnceTheLastPieceHoldingItCloses) {
  PresetPins pins;
  // The first piece reads the flute; a second finds it in memory.
  EXPECT_FALSE(pins.TakeUpIfInMemory(kFlute));
  pins.ReadFor(kFlute);
  EXPECT_TRUE(pins.TakeUpIfInMemory(kFlute));
  const std::vector<Preset> held{kFlute};
  pins.LetGo(held);
  EXPECT_FALSE(pins.AnyToUnload()) << "the second piece still holds it";
  EXPECT_EQ(pins.InMemory(), 1u);
  pins.LetGo(held);
  EXPECT_EQ(pins.TakeToUnload(), Set{kFlute});
  EXPECT_FALSE(pins.AnyToUnload());
  EXPECT_EQ(pins.TakeToUnload(), Set{}) << "handed out once";
  EXPECT_EQ(pins.InMemory(), 0u);
  EXPECT_FALSE(pins.TakeUpIfInMemory(kFlute)) << "gone: it must be read again";
}

TEST(PresetPins, APieceOpenedBeforeTheUnloadTakesTheInstrumentUpAgain) {
  PresetPins pins;
  pins.ReadFor(kPiano);
  pins.LetGo(std::vector<Preset>{kPiano});
  ASSERT_TRUE(pins.AnyToUnload());
  EXPECT_TRUE(pins.TakeUpIfInMemory(kPiano)) << "still in memory";
  EXPECT_FALSE(pins.AnyToUnload());
  EXPECT_EQ(pins.InMemory(), 1u);
}

TEST(PresetPins, WhatIsHeldForTheRunIsNeverUnloaded) {
  PresetPins pins;
  pins.HoldForTheRun(kPiano);
  pins.HoldForTheRun(kDrums);
  EXPECT_TRUE(pins.TakeUpIfInMemory(kDrums));
  pins.LetGo(std::vector<Preset>{kDrums});  // the piece that took the drums up closes
  EXPECT_FALSE(pins.AnyToUnload());
  EXPECT_EQ(pins.InMemory(), 2u);
}

}  // namespace
}  // namespace velmora::platform
