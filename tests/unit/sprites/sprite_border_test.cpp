// The sprites' outlines under the stage's bitwise compositing: a gray mask
// pixel mixes the bits of pose and screen, so only some grays, under some pose
// colours, give a pixel that looks like one or the other.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/sprites/sprite_set.h"
#include "platform/surface.h"
#include "support/sprite_views.h"

namespace velmora::content {
namespace {

using test_support::SpriteMask;
using test_support::SpritePose;

using platform::Pixel;

constexpr int kTolerance = 16;

struct Character {
  std::string code;
  std::vector<int> poses;
};

const std::vector<Character>& Set() {
  static const std::vector<Character> kSet = {
      {"Tu", {0, 1, 2, 3, 4, 5}}, {"Ko", {0, 1, 2, 3, 4, 5, 6}}, {"Ma", {0, 1, 2, 3, 4, 5}},
      {"Ao", {0, 1, 2, 3, 5, 6}}, {"Sa", {0, 1, 2, 3, 4, 5}},
  };
  return kSet;
}

// The stage's rule, channel by channel: new = P XOR (M AND NOT old).
Pixel Composite(Pixel screen, Pixel mask, Pixel pose) { return (pose ^ (mask & ~screen)) & platform::kWhite; }

bool Near(Pixel a, Pixel b) {
  for (int shift : {0, 8, 16}) {
    const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(ca - cb) > kTolerance) return false;
  }
  return true;
}

// A border pixel passes when the whole pixel reads as the pose or as the screen.
bool LooksLikeOneOfThem(Pixel screen, Pixel mask, Pixel pose) {
  const Pixel out = Composite(screen, mask, pose);
  return Near(out, pose) || Near(out, screen);
}

TEST(SpriteBorder, TheCheckTellsAMixtureFromEitherSource) {
  struct Case {
    Pixel mask, pose, screen;
    bool passes;
  };
  const Case cases[] = {
      // A mid gray under a white pose over black gives 0x7F: the light dot of a halo.
      {0x808080, platform::kWhite, platform::kBlack, false},
      // The same gray under a dark outline over black lets the high bit through.
      {0x808080, 0x202020, platform::kBlack, false},
      // Light gray, white pose: only the low bits of the screen are touched.
      {0xF4F4F4, platform::kWhite, platform::kBlack, true},
      {0xF4F4F4, platform::kWhite, 0x5A8AC0, true},
      // Dark gray: the pose is touched in its low bits only, whatever the screen.
      {0x0B0B0B, 0x3A2222, platform::kWhite, true},
      {0x0B0B0B, 0x3A2222, platform::kBlack, true},
      // Light gray under a coloured pose keeps neither.
      {0xF4F4F4, 0x3A2222, 0x808080, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LooksLikeOneOfThem(c.screen, c.mask, c.pose), c.passes)
        << std::hex << "mask " << c.mask << " pose " << c.pose << " screen " << c.screen;
  }
}

using Backdrop = Pixel (*)(int x, int y);

Pixel Noise(int x, int y) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h & platform::kWhite;
}

struct NamedBackdrop {
  const char* name;
  Backdrop colour;
};

const NamedBackdrop kBackdrops[] = {
    {"black", [](int, int) { return platform::kBlack; }},
    {"white", [](int, int) { return platform::kWhite; }},
    {"mid gray", [](int, int) { return Pixel{0x808080}; }},
    {"noise", Noise},
};

TEST(SpriteBorder, EveryPoseComesOutAsPoseOrScreenOnItsBorderAndLeavesTheSurround) {
  for (const Character& c : Set()) {
    const auto mask = SpriteMask(c.code);
    ASSERT_TRUE(mask);
    for (int poseNumber : c.poses) {
      const auto pose = SpritePose(c.code, poseNumber);
      ASSERT_TRUE(pose);
      for (const NamedBackdrop& backdrop : kBackdrops) {
        long mixed = 0, surroundChanged = 0, border = 0;
        std::string first;
        for (int y = 0; y < mask->height(); ++y) {
          for (int x = 0; x < mask->width(); ++x) {
            const Pixel m = mask->At(x, y), p = pose->At(x, y), d = backdrop.colour(x, y);
            const Pixel out = Composite(d, m, p);
            if (m == platform::kWhite) {
              surroundChanged += out != d;
            } else if (m != platform::kBlack) {
              ++border;
              if (!LooksLikeOneOfThem(d, m, p)) {
                if (mixed++ == 0) {
                  char buf[96];
                  std::snprintf(buf, sizeof buf, "(%d,%d) mask %06X pose %06X screen %06X -> %06X", x, y, m, p, d, out);
                  first = buf;
                }
              }
            }
          }
        }
        SCOPED_TRACE(c.code + " pose " + std::to_string(poseNumber) + " over " + backdrop.name);
        EXPECT_GT(border, 0) << "the mask has its gray border";
        EXPECT_EQ(mixed, 0) << "border pixels that read as neither, the first " << first;
        EXPECT_EQ(surroundChanged, 0);
      }
    }
  }
}

// The surround seen through the figure: small patches of light mask pixels
// that cannot be reached from the bitmap's edge without crossing the
// silhouette. A wide gap, as between a ponytail and the neck, is meant to show
// the background; a few pixels inside a collar are a fault.
TEST(SpriteBorder, TheSilhouetteHasNoPinholes) {
  constexpr long kWidestPinhole = 200;
  for (const Character& c : Set()) {
    SCOPED_TRACE(c.code);
    const auto mask = SpriteMask(c.code);
    ASSERT_TRUE(mask);
    const int w = mask->width(), h = mask->height();
    auto light = [&](int x, int y) { return (mask->At(x, y) & 0xFF) >= 0x80; };
    // 0 unseen, 1 reached from the edge, 2 part of an enclosed patch already measured.
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(w) * h, 0);
    std::vector<std::pair<int, int>> todo;
    long area = 0;
    auto visit = [&](int x, int y, std::uint8_t mark) {
      if (x < 0 || y < 0 || x >= w || y >= h) return;
      auto& s = seen[static_cast<std::size_t>(y) * w + x];
      if (s || !light(x, y)) return;
      s = mark;
      ++area;
      todo.emplace_back(x, y);
    };
    auto spread = [&](std::uint8_t mark) {
      while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        visit(x + 1, y, mark);
        visit(x - 1, y, mark);
        visit(x, y + 1, mark);
        visit(x, y - 1, mark);
      }
    };
    for (int x = 0; x < w; ++x) {
      visit(x, 0, 1);
      visit(x, h - 1, 1);
    }
    for (int y = 0; y < h; ++y) {
      visit(0, y, 1);
      visit(w - 1, y, 1);
    }
    spread(1);
    long pinholes = 0;
    std::string first;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        area = 0;
        visit(x, y, 2);
        spread(2);
        if (area > 0 && area <= kWidestPinhole && pinholes++ == 0) {
          first = std::to_string(area) + " pixels at " + std::to_string(x) + "," + std::to_string(y);
        }
      }
    }
    EXPECT_EQ(pinholes, 0) << "the first, " << first;
  }
}

}  // namespace
}  // namespace velmora::content
