#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "content/sprites/sprite_set.h"
#include "platform/surface.h"
#include "platform/surface_kernels.h"
#include "stage/stage.h"
#include "support/sprite_views.h"

namespace velmora::platform {
namespace {

// Random 24-bit bottom-up rows, padding included, as the sprite BMPs lay them out.
struct RandomBitmap {
  RandomBitmap(int w, int h, std::mt19937& rng) : width(w), height(h) {
    bytes.resize(BitmapView::PaddedRowBytes(w) * static_cast<std::size_t>(h));
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
  }
  BitmapView view() const { return BitmapView(bytes.data(), width, height); }
  int width, height;
  std::vector<std::uint8_t> bytes;
};

// A mask and pose made as sprites are: runs of figure (black mask, any pose),
// of surroundings (white over white) and of mixed outline, of random lengths.
void PaintLikeASprite(RandomBitmap& mask, RandomBitmap& pose, std::mt19937& rng) {
  const int width = std::max(mask.width, pose.width);
  const int height = std::max(mask.height, pose.height);
  auto put = [](RandomBitmap& b, int x, int y, std::uint8_t value) {
    if (x >= b.width || y >= b.height) return;
    std::uint8_t* p = b.bytes.data() +
                      BitmapView::PaddedRowBytes(b.width) * static_cast<std::size_t>(b.height - 1 - y) +
                      static_cast<std::size_t>(x) * 3;
    p[0] = p[1] = p[2] = value;
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width;) {
      const int kind = static_cast<int>(rng() % 3);
      const int length = 1 + static_cast<int>(rng() % 40);
      for (int end = std::min(width, x + length); x < end; ++x) {
        if (kind == 0) put(mask, x, y, 0x00);
        if (kind == 1) {
          put(mask, x, y, 0xFF);
          put(pose, x, y, 0xFF);
        }
        // kind 2 keeps the random bytes: the outline.
      }
    }
  }
}

Image RandomPicture(std::mt19937& rng) {
  Image image{kScreenWidth, kScreenHeight, std::vector<Pixel>(static_cast<std::size_t>(kScreenWidth) * kScreenHeight)};
  for (Pixel& p : image.pixels) p = rng() & kWhite;
  return image;
}

// The bit rule pixel by pixel, through the views' own white-outside reads.
std::vector<Pixel> Expected(const Image& before, int x, int y, int w, int h, const BitmapView& mask,
                            const BitmapView& pose) {
  std::vector<Pixel> out = before.pixels;
  for (int dy = std::max(y, 0); dy < std::min(y + h, kScreenHeight); ++dy) {
    for (int dx = std::max(x, 0); dx < std::min(x + w, kScreenWidth); ++dx) {
      Pixel& d = out[static_cast<std::size_t>(dy) * kScreenWidth + dx];
      d = (pose.At(dx - x, dy - y) ^ (mask.At(dx - x, dy - y) & ~d)) & kWhite;
    }
  }
  return out;
}

// Every case runs once per kernel tier; a tier the processor lacks is skipped.
class MaskedBlt : public ::testing::TestWithParam<KernelTier> {
 protected:
  void SetUp() override {
    if (!UseKernelTier(GetParam())) GTEST_SKIP() << "this processor lacks the tier";
  }
  void TearDown() override { UseKernelTier(BestKernelTier()); }
};

struct Case {
  int x, y, w, h;
  int maskW, maskH, poseW, poseH;
};

TEST_P(MaskedBlt, MatchesEraseThenInvertAndTheBitRuleOnRandomData) {
  const Case cases[] = {
      {150, 60, 425, 421, 384, 421, 384, 421},  // Tu: rectangle wider than the bitmaps, cut by the bottom edge
      {150, 75, 425, 421, 334, 420, 334, 420},  // Sa: rectangle taller than the bitmaps too
      {0, 0, 7, 5, 7, 5, 7, 5},                 // narrower than one vector step
      {3, 2, 40, 9, 33, 9, 21, 6},              // mask and pose of different sizes
      {-5, -3, 30, 12, 17, 10, 29, 12},         // off the top-left corner
      {630, 470, 30, 30, 25, 25, 25, 25},       // off the bottom-right corner
      {700, 10, 20, 20, 20, 20, 20, 20},        // wholly off the surface
  };
  std::mt19937 rng(20240611);
  for (const Case& c : cases) {
    for (const bool spriteLike : {false, true}) {
      RandomBitmap mask(c.maskW, c.maskH, rng);
      RandomBitmap pose(c.poseW, c.poseH, rng);
      if (spriteLike) PaintLikeASprite(mask, pose, rng);
      const Image before = RandomPicture(rng);

      Surface twoPass;
      twoPass.SetPicture(before);
      twoPass.BitBlt(c.x, c.y, c.w, c.h, mask.view(), RasterOp::SrcErase);
      twoPass.BitBlt(c.x, c.y, c.w, c.h, pose.view(), RasterOp::SrcInvert);
      Surface fused;
      fused.SetPicture(before);
      fused.MaskedBlt(c.x, c.y, c.w, c.h, mask.view(), pose.view());
      Surface guided;
      guided.SetPicture(before);
      const MaskRuns runs(mask.view(), pose.view());
      guided.MaskedBlt(c.x, c.y, c.w, c.h, mask.view(), pose.view(), runs);

      const auto want = Expected(before, c.x, c.y, c.w, c.h, mask.view(), pose.view());
      const std::string where = std::to_string(c.x) + "," + std::to_string(c.y) + " " + std::to_string(c.w) + "x" +
                                std::to_string(c.h) + (spriteLike ? " sprite-like" : " noise");
      EXPECT_TRUE(twoPass.pixels() == want) << "two-pass at " << where;
      EXPECT_TRUE(fused.pixels() == want) << "fused at " << where;
      EXPECT_TRUE(guided.pixels() == want) << "by runs at " << where;
    }
  }
}

TEST_P(MaskedBlt, RunsOfAnotherPairAreNotFollowed) {
  std::mt19937 rng(99);
  RandomBitmap mask(60, 40, rng), pose(60, 40, rng), otherMask(60, 40, rng), otherPose(60, 40, rng);
  PaintLikeASprite(mask, pose, rng);
  PaintLikeASprite(otherMask, otherPose, rng);
  const MaskRuns runs(otherMask.view(), otherPose.view());
  EXPECT_FALSE(runs.Matches(mask.view(), pose.view()));
  EXPECT_TRUE(runs.Matches(otherMask.view(), otherPose.view()));
  const Image before = RandomPicture(rng);
  Surface surface;
  surface.SetPicture(before);
  surface.MaskedBlt(10, 10, 60, 40, mask.view(), pose.view(), runs);
  EXPECT_TRUE(surface.pixels() == Expected(before, 10, 10, 60, 40, mask.view(), pose.view()));
}

TEST_P(MaskedBlt, DrawsEveryRealPoseExactlyAsTheTwoTransfersDo) {
  std::mt19937 rng(7);
  const Image before = RandomPicture(rng);
  for (const stage::SpritePlacement& place : stage::spritePlacement) {
    const auto mask = test_support::SpriteMask(place.code);
    ASSERT_TRUE(mask) << place.code;
    int poses = 0;
    for (int pose = 0; pose < 10; ++pose) {
      const auto picture = test_support::SpritePose(place.code, pose);
      if (!picture) continue;
      ++poses;
      Surface twoPass;
      twoPass.SetPicture(before);
      Surface fused;
      fused.SetPicture(before);
      Surface guided;
      guided.SetPicture(before);
      const MaskRuns runs(*mask, *picture);
      // Twice over itself, as a second update at the same line index draws it.
      for (int round = 0; round < 2; ++round) {
        twoPass.BitBlt(place.x, place.y, place.width, place.height, *mask, RasterOp::SrcErase);
        twoPass.BitBlt(place.x, place.y, place.width, place.height, *picture, RasterOp::SrcInvert);
        fused.MaskedBlt(place.x, place.y, place.width, place.height, *mask, *picture);
        guided.MaskedBlt(place.x, place.y, place.width, place.height, *mask, *picture, runs);
        EXPECT_TRUE(twoPass.pixels() == fused.pixels()) << place.code << " pose " << pose << " round " << round;
        EXPECT_TRUE(twoPass.pixels() == guided.pixels()) << place.code << " pose " << pose << " round " << round;
      }
    }
    EXPECT_GT(poses, 0) << place.code;
  }
}

// A filled box with either pen, on a row already drawn but for at most one
// pixel: the pixels are the pen's rule, and the surface records a change
// exactly when that pixel was left, wherever it lies against the kernels'
// blocks of 64 pixels and vectors of eight.
TEST_P(MaskedBlt, PensDrawTheirRuleAndSayWhetherAPixelChanged) {
  std::mt19937 rng(7);
  const Pixel colour = 0x5A3C96;
  for (const PenMode pen : {PenMode::MaskPen, PenMode::CopyPen}) {
    const auto rule = [&](Pixel p) { return pen == PenMode::MaskPen ? (p & colour) : colour; };
    for (const int width : {1, 7, 63, 64, 65, 129, 640}) {
      for (const int changed : {-1, 0, width / 2, width - 1}) {
        const int x = width == 640 ? 0 : 3;
        Image picture = RandomPicture(rng);
        Pixel* row = picture.pixels.data() + 5 * kScreenWidth + x;
        for (int i = 0; i < width; ++i) row[i] = rule(row[i]);
        // The one pixel the pen still changes: bits the mask pen clears, or another colour than the copy pen's.
        if (changed >= 0)
          row[changed] = pen == PenMode::MaskPen ? (row[changed] | (~colour & kWhite)) : (colour ^ 0x010000);
        Surface surface;
        surface.SetPicture(picture);
        surface.TakeChanges();
        surface.SetPenMode(pen);
        surface.FilledBox(x, 5, x + width - 1, 5, colour);
        std::vector<Pixel> expected = picture.pixels;
        for (int i = 0; i < width; ++i) expected[5 * kScreenWidth + x + i] = rule(expected[5 * kScreenWidth + x + i]);
        const std::string where = (pen == PenMode::MaskPen ? "mask pen, " : "copy pen, ") + std::to_string(width) +
                                  " wide, changed at " + std::to_string(changed);
        EXPECT_EQ(surface.pixels(), expected) << where;
        EXPECT_EQ(!surface.TakeChanges().empty(), changed >= 0) << where;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tiers, MaskedBlt, ::testing::Values(KernelTier::Scalar, KernelTier::Ssse3, KernelTier::Avx2),
                         [](const ::testing::TestParamInfo<KernelTier>& info) {
                           switch (info.param) {
                             case KernelTier::Scalar:
                               return std::string("Scalar");
                             case KernelTier::Ssse3:
                               return std::string("Ssse3");
                             case KernelTier::Avx2:
                               break;
                           }
                           return std::string("Avx2");
                         });

}  // namespace
}  // namespace velmora::platform
