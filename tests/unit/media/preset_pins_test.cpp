#include "platform/media/preset_pins.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "platform/media/preset_choice.h"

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

// The player and the tool that cuts the Windows SoundFont both choose by this.
TEST(ChoosePreset, FallsBackAsTheSynthesizerDoes) {
  struct Case {
    const char* what;
    SmfPreset asked;
    Set inFont;
    std::optional<Preset> chosen;
  };
  const Case cases[] = {
      {"the preset itself", {8, 73, false}, {{8, 73}, kFlute, kPiano}, Preset{8, 73}},
      {"bank 0's program", {8, 73, false}, {kFlute, kPiano}, kFlute},
      {"bank 0's piano", {8, 73, false}, {kPiano, kDrums}, kPiano},
      {"nothing at all", {8, 73, false}, {kDrums}, std::nullopt},
      {"a kit itself", {128, 25, true}, {{128, 25}, kDrums}, Preset{128, 25}},
      {"the standard kit", {128, 25, true}, {kDrums, kPiano}, kDrums},
      {"never the piano for drums", {128, 25, true}, {kPiano, {0, 25}}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChoosePreset(c.asked,
                           [&](int bank, int program) {
                             return c.inFont.count({bank, program}) > 0;
                           }),
              c.chosen)
        << c.what;
  }
}

}  // namespace
}  // namespace velmora::platform
