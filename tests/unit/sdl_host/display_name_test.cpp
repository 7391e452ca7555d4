#include "platform/sdl/display_name.h"

#include <gtest/gtest.h>

namespace velmora::platform {
namespace {

TEST(DisplayName, TheScreenIsTheNumberAfterTheDisplaysDot) {
  const struct {
    const char* name;
    std::optional<int> screen;
  } cases[] = {
      {":0", 0},           {":57.1", 1},          {"localhost:10.0", 0},  {"unix:3.2", 2},
      {"[::1]:0.1", 1},    {"/tmp/x/org.x:0", 0}, {"", std::nullopt},     {"0.1", std::nullopt},
      {":", std::nullopt}, {":0.", std::nullopt}, {":0.x", std::nullopt}, {":a.1", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ScreenOfDisplayName(c.name), c.screen) << c.name;
}

}  // namespace
}  // namespace velmora::platform
