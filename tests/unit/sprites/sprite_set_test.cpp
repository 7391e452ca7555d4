#include "content/sprites/sprite_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "support/sprite_views.h"

namespace velmora::content {
namespace {

using test_support::SpriteMask;
using test_support::SpritePose;

using platform::BitmapView;
using platform::Pixel;

struct Character {
  std::string code;
  std::string mask;
  int width;
  int height;
  std::size_t fileSize;
  std::vector<int> poses;
  double black;  // per cent of the mask
  int drawY;
  int drawWidth;
};

const std::vector<Character>& Set() {
  static const std::vector<Character> kSet = {
      {"Tu", "picTu_M", 384, 433, 498872, {0, 1, 2, 3, 4, 5}, 63.9, 60, 425},
      {"Ko", "picKo_m", 321, 426, 410720, {0, 1, 2, 3, 4, 5, 6}, 78.9, 75, 425},
      {"Ma", "picMa_m", 315, 406, 384944, {0, 1, 2, 3, 4, 5}, 73.9, 75, 425},
      {"Ao", "picAo_M", 292, 460, 403016, {0, 1, 2, 3, 5, 6}, 87.1, 60, 457},
      {"Sa", "picSa_M", 334, 419, 420732, {0, 1, 2, 3, 4, 5}, 70.5, 75, 425},
  };
  return kSet;
}

std::string PoseName(const Character& c, int pose) {
  return "pic" + c.code + "_" + (pose < 10 ? "0" : "") + std::to_string(pose);
}

std::uint32_t U32(std::span<const std::uint8_t> f, std::size_t at) {
  return f[at] | (f[at + 1] << 8) | (f[at + 2] << 16) | (std::uint32_t{f[at + 3]} << 24);
}
std::uint16_t U16(std::span<const std::uint8_t> f, std::size_t at) {
  return static_cast<std::uint16_t>(f[at] | (f[at + 1] << 8));
}

bool Grey(Pixel p) { return ((p >> 16) & 0xFF) == ((p >> 8) & 0xFF) && ((p >> 8) & 0xFF) == (p & 0xFF); }

TEST(SpriteSet, HolderNamesFollowTheTableAndAllResolve) {
  std::vector<std::string> expected;
  for (const Character& c : Set()) {
    expected.push_back(c.mask);
    for (int pose : c.poses) expected.push_back(PoseName(c, pose));
  }
  const auto names = SpriteHolderNames();
  ASSERT_EQ(names.size(), 36u);
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(names[i], expected[i]);
    EXPECT_FALSE(SpriteFile(names[i]).empty()) << names[i];
  }
}

TEST(SpriteSet, EveryFileHasTheExactHeadersAndSize) {
  for (const Character& c : Set()) {
    std::vector<std::string> holders{c.mask};
    for (int pose : c.poses) holders.push_back(PoseName(c, pose));
    for (const std::string& name : holders) {
      SCOPED_TRACE(name);
      const auto f = SpriteFile(name);
      ASSERT_EQ(f.size(), c.fileSize);
      EXPECT_EQ(f[0], 'B');
      EXPECT_EQ(f[1], 'M');
      EXPECT_EQ(U32(f, 2), c.fileSize);
      EXPECT_EQ(U32(f, 6), 0u);
      EXPECT_EQ(U32(f, 10), 54u);
      EXPECT_EQ(U32(f, 14), 40u);
      EXPECT_EQ(U32(f, 18), static_cast<std::uint32_t>(c.width));
      EXPECT_EQ(U32(f, 22), static_cast<std::uint32_t>(c.height));
      EXPECT_EQ(U16(f, 26), 1);
      EXPECT_EQ(U16(f, 28), 24);
      EXPECT_EQ(U32(f, 30), 0u);
      EXPECT_EQ(U32(f, 34), 0u);
      EXPECT_EQ(U32(f, 38), 11808u);
      EXPECT_EQ(U32(f, 42), 11808u);
      EXPECT_EQ(U32(f, 46), 0u);
      EXPECT_EQ(U32(f, 50), 0u);
      EXPECT_EQ(f[f.size() - 1], 0);
      EXPECT_EQ(f[f.size() - 2], 0);
      // Row padding is zero, so the pixel rows are exactly what the views read.
      const std::size_t stride = BitmapView::PaddedRowBytes(c.width);
      for (int row = 0; row < c.height; ++row)
        for (std::size_t b = static_cast<std::size_t>(c.width) * 3; b < stride; ++b)
          ASSERT_EQ(f[54 + row * stride + b], 0) << "row " << row;
    }
  }
}

TEST(SpriteSet, MasksAreBlackSilhouettesOnWhiteWithAThinGreyBorder) {
  for (const Character& c : Set()) {
    SCOPED_TRACE(c.mask);
    const auto mask = SpriteMask(c.code);
    ASSERT_TRUE(mask);
    ASSERT_EQ(mask->width(), c.width);
    ASSERT_EQ(mask->height(), c.height);
    long black = 0, grey = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const Pixel p = mask->At(x, y);
        ASSERT_TRUE(Grey(p)) << x << "," << y;
        black += p == platform::kBlack;
        grey += p != platform::kBlack && p != platform::kWhite;
      }
    }
    const double n = static_cast<double>(c.width) * c.height;
    EXPECT_NEAR(100.0 * black / n, c.black, 1.0);
    EXPECT_GE(100.0 * grey / n, 0.5);
    EXPECT_LE(100.0 * grey / n, 2.5);
    int bottom = 0;
    for (int x = 0; x < c.width; ++x) bottom += mask->At(x, c.height - 1) == platform::kBlack;
    EXPECT_GT(bottom, c.width * 2 / 3) << "the figure runs off the bottom edge";
  }
}

// A head cut by the bitmap's top edge shows on screen as a straight line
// across the hair: every figure stays clear of the top row, its outline closed.
TEST(SpriteSet, EveryHeadLiesWholeInsideItsBitmap) {
  for (const Character& c : Set()) {
    SCOPED_TRACE(c.mask);
    const auto mask = SpriteMask(c.code);
    ASSERT_TRUE(mask);
    int touching = 0, first = -1, last = -1;
    for (int x = 0; x < c.width; ++x) {
      if (mask->At(x, 0) == platform::kWhite) continue;
      ++touching;
      if (first < 0) first = x;
      last = x;
    }
    EXPECT_EQ(touching, 0) << "figure pixels on the top row from x " << first << " to " << last;
    int crown = c.height;
    for (int y = 0; y < c.height && crown == c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        if (mask->At(x, y) != platform::kWhite) crown = y;
    EXPECT_LT(crown, c.height / 6) << "the head sits near the top, as the stage places it";
  }
}

TEST(SpriteSet, PosesAreWhiteOutsideTheSilhouetteAndDifferInsideIt) {
  for (const Character& c : Set()) {
    const auto mask = SpriteMask(c.code);
    ASSERT_TRUE(mask);
    std::vector<BitmapView> poses;
    for (int pose : c.poses) {
      SCOPED_TRACE(PoseName(c, pose));
      const auto view = SpritePose(c.code, pose);
      ASSERT_TRUE(view);
      ASSERT_EQ(view->width(), c.width);
      ASSERT_EQ(view->height(), c.height);
      long coloured = 0;
      for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
          if (mask->At(x, y) == platform::kWhite) {
            ASSERT_EQ(view->At(x, y), platform::kWhite) << x << "," << y;
          }
          if (mask->At(x, y) == platform::kBlack) coloured += !Grey(view->At(x, y));
        }
      }
      EXPECT_GT(coloured, 1000) << "the figure is drawn in colour";
      poses.push_back(*view);
    }
    for (std::size_t a = 0; a < poses.size(); ++a) {
      for (std::size_t b = a + 1; b < poses.size(); ++b) {
        long differing = 0;
        for (int y = 0; y < c.height; ++y)
          for (int x = 0; x < c.width; ++x)
            differing += mask->At(x, y) == platform::kBlack && poses[a].At(x, y) != poses[b].At(x, y);
        EXPECT_GT(differing, 50) << c.code << " poses " << c.poses[a] << " and " << c.poses[b];
      }
    }
  }
}

TEST(SpriteSet, UnknownNamesFindNothing) {
  for (const char* name : {"", "picTu_m", "picko_m", "picKo_M", "picAo_04", "picTu_06", "picSa_M.bmp", "Tu"})
    EXPECT_TRUE(SpriteFile(name).empty()) << name;
  EXPECT_FALSE(SpriteMask("XX"));
  EXPECT_FALSE(SpriteMask("tu"));
  EXPECT_FALSE(SpriteMask(""));
  EXPECT_FALSE(SpritePose("Ao", 4));
  EXPECT_FALSE(SpritePose("Tu", 6));
  EXPECT_FALSE(SpritePose("Ko", 7));
  EXPECT_FALSE(SpritePose("Ma", -1));
  EXPECT_FALSE(SpritePose("Zz", 0));
}

// A picture with every bit pattern in play, so that a mixture with the
// screen cannot pass for the screen.
platform::Image Pattern() {
  platform::Image img{platform::kScreenWidth, platform::kScreenHeight, {}};
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      img.pixels.push_back(platform::Rgb(static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(y * 5 ^ x),
                                         static_cast<std::uint8_t>(x * y)));
  return img;
}

TEST(SpriteSet, DrawnThroughItsMaskAPoseShowsOnlyInsideTheSilhouette) {
  const platform::Image picture = Pattern();
  constexpr int kX = 150, kH = 421;
  for (const Character& c : Set()) {
    const auto mask = SpriteMask(c.code);
    const auto pose = SpritePose(c.code, c.poses.back());
    ASSERT_TRUE(mask && pose);
    platform::Surface surface;
    surface.SetPicture(picture);
    for (int round = 0; round < 2; ++round) {
      surface.BitBlt(kX, c.drawY, c.drawWidth, kH, *mask, platform::RasterOp::SrcErase);
      surface.BitBlt(kX, c.drawY, c.drawWidth, kH, *pose, platform::RasterOp::SrcInvert);
      SCOPED_TRACE(c.code + " draw " + std::to_string(round + 1));
      long shown = 0, kept = 0;
      for (int y = 0; y < platform::kScreenHeight; ++y) {
        for (int x = 0; x < platform::kScreenWidth; ++x) {
          const int sx = x - kX, sy = y - c.drawY;
          const Pixel m = mask->At(sx, sy);
          if (m == platform::kBlack && sx >= 0 && sy >= 0) {
            ASSERT_EQ(surface.At(x, y), pose->At(sx, sy)) << x << "," << y;
            ++shown;
          } else if (m == platform::kWhite) {
            // Outside the silhouette, beyond the bitmap and outside the rectangle alike.
            ASSERT_EQ(surface.At(x, y), picture.At(x, y)) << x << "," << y;
            ++kept;
          }
        }
      }
      EXPECT_GT(shown, 50000);
      EXPECT_GT(kept, 100000);
    }
  }
}

}  // namespace
}  // namespace velmora::content
