// The history's lines on the screen as the wheel moves them: drawing again
// only the areas it says changed, over the darkened picture put back there
// first as the presenter does, gives pixel for pixel what drawing the same
// view whole gives, on screens of several sizes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/window_description.h"
#include "content/scenario/scenario.h"
#include "platform/sdl/backlog_layer.h"
#include "platform/sdl/label_cache.h"
#include "platform/sdl/screen_fit.h"
#include "platform/surface_kernels.h"

namespace velmora::platform {
namespace {

// Behind the lines: every pixel different, so that a line drawn twice, or
// left where it was, shows.
std::vector<std::uint32_t> Behind(int width, int height) {
  std::vector<std::uint32_t> s(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      s[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint32_t>((x * 7 + y) & 0xFF) << 16 |
                                                   static_cast<std::uint32_t>((x ^ y) & 0xFF) << 8 |
                                                   static_cast<std::uint32_t>((x + y * 3) & 0xFF);
    }
  }
  return s;
}

struct Screen {
  Screen(const ScreenFit& fit, const std::vector<std::uint32_t>& behind) : fit(fit), behind(behind), pixels(behind) {}
  // What the presenter does for each area: what lies behind back, the lines over it.
  void Redraw(const BacklogLayer& layer, const Rect& area) {
    for (int y = area.y; y < area.bottom(); ++y) {
      const std::size_t at =
          static_cast<std::size_t>(y) * static_cast<std::size_t>(fit.screenWidth()) + static_cast<std::size_t>(area.x);
      std::memcpy(pixels.data() + at, behind.data() + at, static_cast<std::size_t>(area.width) * 4);
    }
    layer.DrawLines(pixels.data(), fit.screenWidth(), area);
  }
  // As the presenter: a change of the picture reaches the whole placed picture
  // here, as the history opens.
  void Apply(const BacklogLayer& layer, const std::vector<Rect>& pictureTouched,
             const std::vector<Rect>& screenTouched) {
    if (!pictureTouched.empty()) Redraw(layer, fit.placed());
    for (const Rect& area : screenTouched) Redraw(layer, area.Intersect(fit.placed()));
  }
  int Differing(const std::vector<std::uint32_t>& other) const {
    int n = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) n += pixels[i] != other[i];
    return n;
  }
  const ScreenFit& fit;
  const std::vector<std::uint32_t>& behind;
  std::vector<std::uint32_t> pixels;
};

class HistoryLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    const app::LabelRow* found = nullptr;
    for (const app::LabelRow& r : app::kLabels) {
      if (r.name == "lbeMsgbox") found = &r;
    }
    ASSERT_NE(found, nullptr);
    box = labels.Add(
        LabelDesc{"lbeMsgbox", u"", found->rect, {std::string(app::kLabelFace), found->fontPx, found->bold}});
    // The scenario's lines, some under a name, one empty, as the history gets them.
    lines = content::ScenarioLines();
    speakers.resize(lines.size());
    for (std::size_t i = 0; i < lines.size(); i += 3) speakers[i] = u"Quenna";
    for (std::size_t i = 0; i < lines.size(); ++i)
      all.push_back({speakers[i], i == 40 ? std::u16string_view{} : lines[i]});
  }
  std::span<const BacklogEntry> UpTo(int bottom) const {
    return std::span(all).first(static_cast<std::size_t>(bottom) + 1);
  }
  LabelCache labels;
  LabelId box = -1;
  std::vector<std::u16string> lines, speakers;
  std::vector<BacklogEntry> all;
};

TEST_F(HistoryLayer, EveryMoveRedrawnWhereItSaysLooksAsTheSameViewDrawnWhole) {
  // The picture as it is, at a whole factor, at a factor between, and with bars beside it.
  for (const auto& [width, height] : {std::pair{640, 480}, {1024, 768}, {1366, 768}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    const ScreenFit fit(width, height, kScreenWidth, kScreenHeight);
    const std::vector<std::uint32_t> behind = Behind(width, height);
    Screen screen(fit, behind);
    BacklogLayer moved(labels);
    // Back a notch at a time from the newest, jumps, forward again, and the
    // first lines, where the panel holds fewer entries than it could.
    for (const int bottom : {200, 199, 198, 190, 191, 120, 41, 40, 39, 12, 3, 0, 1, 2, 5, 150, 312}) {
      moved.Show(box, UpTo(bottom));
      std::vector<Rect> pictureTouched, screenTouched;
      moved.Update(fit, pictureTouched, screenTouched);
      ASSERT_FALSE(pictureTouched.empty() && screenTouched.empty()) << "bottom " << bottom;
      screen.Apply(moved, pictureTouched, screenTouched);

      Screen expected(fit, behind);
      BacklogLayer fresh(labels);
      fresh.Show(box, UpTo(bottom));
      std::vector<Rect> ignored, ignoredToo;
      fresh.Update(fit, ignored, ignoredToo);
      expected.Redraw(fresh, Rect{0, 0, width, height});
      ASSERT_EQ(screen.Differing(expected.pixels), 0) << "bottom " << bottom;
      // Nothing lands in the bars beside the picture.
      const Rect& placed = fit.placed();
      for (int y = 0; y < height; y += 7) {
        for (const int x : {0, placed.x - 1, placed.right(), width - 1}) {
          if (x < 0 || x >= width || (x >= placed.x && x < placed.right())) continue;
          ASSERT_EQ(screen.pixels[static_cast<std::size_t>(y * width + x)],
                    behind[static_cast<std::size_t>(y * width + x)]);
        }
      }
    }
    // A move draws again on the screen around the lines, not the whole picture.
    moved.Show(box, UpTo(99));
    std::vector<Rect> pictureTouched, screenTouched;
    moved.Update(fit, pictureTouched, screenTouched);
    EXPECT_TRUE(pictureTouched.empty());
    ASSERT_FALSE(screenTouched.empty());
    int area = 0;
    for (const Rect& r : screenTouched) area += r.width * r.height;
    EXPECT_LT(area, fit.placed().width * fit.placed().height / 2);

    // Closed, the whole picture is drawn again, and nothing of the lines is left to draw.
    moved.Hide();
    pictureTouched.clear();
    screenTouched.clear();
    moved.Update(fit, pictureTouched, screenTouched);
    const std::vector<Rect> wholePicture = {Rect{0, 0, kScreenWidth, kScreenHeight}};
    EXPECT_EQ(pictureTouched, wholePicture);
    Screen closed(fit, behind);
    closed.Redraw(moved, fit.placed());
    EXPECT_EQ(closed.Differing(behind), 0);
  }
}

// The lines are set in the font at the screen's size, not enlarged: twice the
// picture's size on the screen covers about four times the pixels, and the
// newest line still starts at the message label's left edge.
TEST_F(HistoryLayer, LinesAreSetAtTheScreensScale) {
  const auto inked = [&](int width, int height, int* left) {
    const ScreenFit fit(width, height, kScreenWidth, kScreenHeight);
    const std::vector<std::uint32_t> black(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    Screen screen(fit, black);
    BacklogLayer layer(labels);
    layer.Show(box, UpTo(120));
    std::vector<Rect> pictureTouched, screenTouched;
    layer.Update(fit, pictureTouched, screenTouched);
    screen.Redraw(layer, fit.placed());
    int count = 0;
    *left = width;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (screen.pixels[static_cast<std::size_t>(y * width + x)] == 0) continue;
        ++count;
        *left = std::min(*left, x);
      }
    }
    return count;
  };
  int left1 = 0, left2 = 0;
  const int once = inked(640, 480, &left1);
  const int twice = inked(1280, 960, &left2);
  ASSERT_GT(once, 1000);
  EXPECT_GT(twice, once * 3);
  EXPECT_LT(twice, once * 5);
  const int labelX = labels.StyleOf(box).x;
  EXPECT_GE(left1, labelX);
  EXPECT_LE(left1, labelX + 4);
  EXPECT_GE(left2, 2 * labelX);
  EXPECT_LE(left2, 2 * labelX + 8);
}

// The lines over a picture of every colour, cut by areas that end inside
// chunks of eight pixels, look alike whichever kernels draw them.
TEST_F(HistoryLayer, EveryKernelTierDrawsTheLinesAlike) {
  const ScreenFit fit(1366, 768, kScreenWidth, kScreenHeight);
  const std::vector<std::uint32_t> behind = Behind(1366, 768);
  BacklogLayer layer(labels);
  layer.Show(box, UpTo(150));
  std::vector<Rect> pictureTouched, screenTouched;
  layer.Update(fit, pictureTouched, screenTouched);
  const auto draw = [&] {
    Screen screen(fit, behind);
    screen.Redraw(layer, fit.placed());
    for (const Rect& area : {Rect{300, 100, 333, 77}, Rect{517, 403, 5, 211}, Rect{0, 0, 1366, 768}}) {
      screen.Redraw(layer, area);
    }
    return screen.pixels;
  };
  ASSERT_TRUE(UseKernelTier(KernelTier::Scalar));
  const std::vector<std::uint32_t> scalar = draw();
  for (const KernelTier tier : {KernelTier::Ssse3, KernelTier::Avx2}) {
    if (!UseKernelTier(tier)) continue;
    EXPECT_EQ(Screen(fit, draw()).Differing(scalar), 0) << "tier " << static_cast<int>(tier);
  }
  UseKernelTier(BestKernelTier());
}

}  // namespace
}  // namespace velmora::platform
