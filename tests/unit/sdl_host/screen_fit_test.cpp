// Fitting the 640 x 480 picture to screens of every shape: where it goes,
// where presses land, and the scaling, exact at whole factors and sharp
// between them, also when only changed rectangles are scaled.
#include "platform/sdl/screen_fit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/surface_kernels.h"

namespace velmora::platform {
namespace {

constexpr int kW = 640;
constexpr int kH = 480;

struct Size {
  int width;
  int height;
};

// Screens from phones to large monitors, wider and narrower than 4:3.
const Size kScreens[] = {{640, 480},   {1366, 768}, {1920, 1080}, {1280, 800}, {1600, 900}, {1280, 960}, {1920, 1440},
                         {1280, 1024}, {640, 400},  {480, 272},   {320, 240},  {480, 640},  {2560, 1440}};

using Picture = std::vector<std::uint32_t>;

Picture RandomPicture(unsigned seed) {
  std::mt19937 random(seed);
  Picture p(static_cast<std::size_t>(kW) * kH);
  for (auto& px : p) px = random() & 0xFFFFFFu;
  return p;
}

Picture ScaleWhole(const Picture& picture, const ScreenFit& fit) {
  PictureScaler scaler(fit);
  Picture screen(static_cast<std::size_t>(fit.screenWidth()) * fit.screenHeight(), 0);
  scaler.Scale(picture.data(), kW, screen.data(), fit.screenWidth(), fit.placed());
  return screen;
}

TEST(ScreenFit, FillsTheHeightOrTheWidthAtFourToThreeCentred) {
  const struct {
    Size screen;
    Rect placed;
  } cases[] = {
      {{640, 480}, {0, 0, 640, 480}},     {{1366, 768}, {171, 0, 1024, 768}}, {{1920, 1080}, {240, 0, 1440, 1080}},
      {{1280, 800}, {106, 0, 1067, 800}}, {{1280, 1024}, {0, 32, 1280, 960}}, {{640, 400}, {53, 0, 533, 400}},
      {{480, 272}, {58, 0, 363, 272}},    {{320, 240}, {0, 0, 320, 240}},     {{480, 640}, {0, 140, 480, 360}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScreenFit(c.screen.width, c.screen.height, kW, kH).placed(), c.placed)
        << c.screen.width << " x " << c.screen.height;
  }
}

// Where the rule draws picture pixels [x, x + width) x [y, y + height): pixel p
// of an axis covers screen pixels p * placed / 640 (or 480) up to the next
// pixel's start.
Rect DrawnAt(const ScreenFit& fit, const Rect& picture) {
  const Rect& placed = fit.placed();
  const auto edge = [](int p, int source, int size) {
    return static_cast<int>(static_cast<std::int64_t>(p) * size / source);
  };
  const int x0 = edge(picture.x, kW, placed.width), x1 = edge(picture.right(), kW, placed.width);
  const int y0 = edge(picture.y, kH, placed.height), y1 = edge(picture.bottom(), kH, placed.height);
  return Rect{placed.x + x0, placed.y + y0, x1 - x0, y1 - y0};
}

// Every screen pixel of the picture maps to the picture pixel whose drawn
// area holds it, and the bars map to nothing.
TEST(ScreenFit, EveryScreenPixelMapsToThePicturePixelDrawnThere) {
  for (const Size s : kScreens) {
    const ScreenFit fit(s.width, s.height, kW, kH);
    const Rect& placed = fit.placed();
    for (int x = 0; x < s.width; ++x) {
      const auto p = fit.ToPicture(x, placed.y);
      if (x < placed.x || x >= placed.x + placed.width) {
        EXPECT_FALSE(p) << s.width << " x " << s.height << " column " << x;
        continue;
      }
      ASSERT_TRUE(p);
      const Rect drawn = DrawnAt(fit, {p->x, 0, 1, 1});
      EXPECT_TRUE(x >= drawn.x && x < drawn.x + drawn.width) << s.width << " x " << s.height << " column " << x;
      // What is drawn on the screen itself, as the history's lines, starts where its picture pixel does.
      EXPECT_EQ(fit.ScreenX(p->x), drawn.x) << s.width << " x " << s.height << " column " << x;
    }
    for (int y = 0; y < s.height; ++y) {
      const auto p = fit.ToPicture(placed.x, y);
      if (y < placed.y || y >= placed.y + placed.height) {
        EXPECT_FALSE(p) << s.width << " x " << s.height << " row " << y;
        continue;
      }
      ASSERT_TRUE(p);
      const Rect drawn = DrawnAt(fit, {0, p->y, 1, 1});
      EXPECT_TRUE(y >= drawn.y && y < drawn.y + drawn.height) << s.width << " x " << s.height << " row " << y;
      EXPECT_EQ(fit.ScreenY(p->y), drawn.y) << s.width << " x " << s.height << " row " << y;
    }
  }
}

// The command labels and the message box, as the window lays them out: a
// press on any corner of one's drawn image, the last row and column included,
// lands inside it, and a press just past it does not.
TEST(ScreenFit, PressesOnTheEdgesOfEveryLabelLandInIt) {
  const Rect labels[] = {{48, 328, 81, 29},  {48, 360, 425, 105}, {504, 360, 89, 25},
                         {504, 384, 89, 25}, {504, 408, 89, 25},  {504, 440, 89, 25}};
  for (const Size s : kScreens) {
    const ScreenFit fit(s.width, s.height, kW, kH);
    for (const Rect& label : labels) {
      const Rect drawn = DrawnAt(fit, label);
      ASSERT_FALSE(drawn.Empty()) << s.width << " x " << s.height;
      const auto inside = [&](int x, int y) {
        const auto p = fit.ToPicture(x, y);
        return p && p->x >= label.x && p->y >= label.y && p->x < label.x + label.width && p->y < label.y + label.height;
      };
      const int right = drawn.x + drawn.width - 1, bottom = drawn.y + drawn.height - 1;
      for (const auto& [x, y] : {std::pair{drawn.x, drawn.y}, {right, drawn.y}, {drawn.x, bottom}, {right, bottom}}) {
        EXPECT_TRUE(inside(x, y)) << s.width << " x " << s.height << " label at " << label.x << "," << label.y
                                  << " pixel " << x << "," << y;
      }
      EXPECT_FALSE(inside(right + 1, bottom)) << s.width << " x " << s.height << " label at " << label.x;
      EXPECT_FALSE(inside(right, bottom + 1)) << s.width << " x " << s.height << " label at " << label.y;
    }
  }
}

TEST(PictureScaler, WholeFactorsRepeatEachPixelBitForBit) {
  const Picture picture = RandomPicture(1);
  for (const Size s : {Size{640, 480}, Size{1280, 960}, Size{1920, 1440}, Size{2560, 1440}, Size{1280, 1024}}) {
    const ScreenFit fit(s.width, s.height, kW, kH);
    ASSERT_TRUE(fit.placed().width % kW == 0 && fit.placed().height % kH == 0);
    const Picture screen = ScaleWhole(picture, fit);
    const Rect& placed = fit.placed();
    const int k = placed.width / kW;
    int wrong = 0;
    for (int y = 0; y < placed.height; ++y) {
      for (int x = 0; x < placed.width; ++x) {
        const auto got = screen[static_cast<std::size_t>(placed.y + y) * s.width + placed.x + x];
        wrong += got != picture[static_cast<std::size_t>(y / k) * kW + x / k];
      }
    }
    EXPECT_EQ(wrong, 0) << s.width << " x " << s.height;
  }
}

// Between whole factors each picture column is drawn about as wide as every
// other: a one-pixel line neither doubles nor vanishes. A flat picture stays
// exactly flat.
TEST(PictureScaler, BetweenWholeFactorsEveryColumnGetsItsShareAndFlatStaysFlat) {
  for (const Size s : {Size{1366, 768}, Size{1920, 1080}, Size{1280, 800}, Size{640, 400}, Size{480, 272}}) {
    const ScreenFit fit(s.width, s.height, kW, kH);
    PictureScaler scaler(fit);
    const Rect& placed = fit.placed();
    ASSERT_FALSE(placed.width % kW == 0 && placed.height % kH == 0);
    const double share = static_cast<double>(placed.width) / kW;
    Picture picture(static_cast<std::size_t>(kW) * kH, 0);
    Picture screen(static_cast<std::size_t>(s.width) * s.height, 0);
    const Rect row{placed.x, placed.y, placed.width, 1};
    double least = 1e9, most = 0;
    for (int column = 0; column < kW; ++column) {
      picture[static_cast<std::size_t>(column)] = 0xFF00FF;  // red and blue at full, green none
      scaler.Scale(picture.data(), kW, screen.data(), s.width, row);
      picture[static_cast<std::size_t>(column)] = 0;
      double drawn = 0;
      for (int x = 0; x < placed.width; ++x) {
        const std::uint32_t px = screen[static_cast<std::size_t>(placed.y) * s.width + placed.x + x];
        drawn += static_cast<double>(px & 0xFF) / 255.0;
        EXPECT_EQ(px >> 16, px & 0xFF) << "the channels mixed at column " << x;
        EXPECT_EQ(px & 0xFF00, 0u);
      }
      least = std::min(least, drawn);
      most = std::max(most, drawn);
    }
    if (share > 1) {
      // Nearest neighbour would draw columns one and two pixels wide at 1.6.
      EXPECT_NEAR(least, share, 0.2) << s.width << " x " << s.height;
      EXPECT_NEAR(most, share, 0.2) << s.width << " x " << s.height;
    } else {
      // Reduced below the picture's size, a line still shows.
      EXPECT_GT(least, share / 4) << s.width << " x " << s.height;
      EXPECT_LT(most, share + 0.1) << s.width << " x " << s.height;
    }

    const Picture flat(static_cast<std::size_t>(kW) * kH, 0x336699);
    const Picture out = ScaleWhole(flat, fit);
    int wrong = 0;
    for (int y = 0; y < placed.height; ++y) {
      for (int x = 0; x < placed.width; ++x) {
        wrong += out[static_cast<std::size_t>(placed.y + y) * s.width + placed.x + x] != 0x336699u;
      }
    }
    EXPECT_EQ(wrong, 0) << s.width << " x " << s.height;
  }
}

TEST(PictureScaler, HalfSizeIsTheMeanOfEachTwoByTwo) {
  Picture picture(static_cast<std::size_t>(kW) * kH, 0);
  picture[0] = 0x000000;
  picture[1] = 0x804020;
  picture[kW] = 0xFF0000;
  picture[kW + 1] = 0x00FF40;
  const ScreenFit fit(320, 240, kW, kH);
  const Picture screen = ScaleWhole(picture, fit);
  EXPECT_EQ(screen[0], 0x605018u);  // (0+128+255+0)/4, (0+64+0+255)/4, (0+32+0+64)/4, rounded half way up
}

// Scaling only what a changed area reaches gives the frame that scaling the
// whole changed picture gives, blended edges included.
TEST(PictureScaler, ScalingWhatAChangeReachesMatchesScalingTheWholePicture) {
  const Rect changes[] = {{48, 360, 425, 105}, {504, 440, 89, 25}, {0, 0, 1, 1},
                          {639, 479, 1, 1},    {317, 211, 3, 2},   {0, 0, 640, 480}};
  for (const Size s : kScreens) {
    const ScreenFit fit(s.width, s.height, kW, kH);
    PictureScaler scaler(fit);
    for (const Rect& change : changes) {
      Picture picture = RandomPicture(2);
      Picture screen = ScaleWhole(picture, fit);
      const Picture other = RandomPicture(3);
      for (int y = change.y; y < change.y + change.height; ++y) {
        for (int x = change.x; x < change.x + change.width; ++x) {
          picture[static_cast<std::size_t>(y) * kW + x] = other[static_cast<std::size_t>(y) * kW + x];
        }
      }
      scaler.Scale(picture.data(), kW, screen.data(), s.width, scaler.Reach(change));
      EXPECT_TRUE(screen == ScaleWhole(picture, fit))
          << s.width << " x " << s.height << " change at " << change.x << "," << change.y;
    }
  }
}

// The vector kernels give the frame the plain loops give, at every screen,
// partial scales included (their tails are the columns left over after
// whole vectors).
TEST(PictureScaler, EveryKernelTierScalesToTheSameFrame) {
  const Picture picture = RandomPicture(4);
  const Rect change{317, 211, 3, 2};
  for (const Size s : kScreens) {
    const ScreenFit fit(s.width, s.height, kW, kH);
    const auto frames = [&](KernelTier tier, Picture& whole, Picture& part) {
      if (!UseKernelTier(tier)) return false;
      whole = ScaleWhole(picture, fit);
      part.assign(whole.size(), 0);
      PictureScaler scaler(fit);
      scaler.Scale(picture.data(), kW, part.data(), s.width, scaler.Reach(change));
      return true;
    };
    Picture plainWhole, plainPart, wide, widePart;
    ASSERT_TRUE(frames(KernelTier::Scalar, plainWhole, plainPart));
    const bool avx2 = frames(KernelTier::Avx2, wide, widePart);
    UseKernelTier(BestKernelTier());
    if (!avx2) GTEST_SKIP() << "this processor lacks AVX2";
    EXPECT_TRUE(wide == plainWhole) << s.width << " x " << s.height;
    EXPECT_TRUE(widePart == plainPart) << s.width << " x " << s.height << " part";
  }
}

}  // namespace
}  // namespace velmora::platform
