#include "platform/surface.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora::platform {
namespace {

// A 24-bit bottom-up pixel array of w x h for a BitmapView, from top-down pixels.
struct TinyBitmap {
  TinyBitmap(int w, int h, std::vector<Pixel> topDown) : width(w), height(h) {
    const std::size_t stride = BitmapView::PaddedRowBytes(w);
    bytes.assign(stride * static_cast<std::size_t>(h), 0);
    for (int y = 0; y < h; ++y) {
      std::uint8_t* row = bytes.data() + static_cast<std::size_t>(h - 1 - y) * stride;
      for (int x = 0; x < w; ++x) {
        const Pixel p = topDown[static_cast<std::size_t>(y * w + x)];
        row[x * 3] = p & 0xFF;
        row[x * 3 + 1] = (p >> 8) & 0xFF;
        row[x * 3 + 2] = (p >> 16) & 0xFF;
      }
    }
  }
  BitmapView view() const { return BitmapView(bytes.data(), width, height); }
  int width, height;
  std::vector<std::uint8_t> bytes;
};

Image Filled(Pixel colour) {
  return Image{kScreenWidth, kScreenHeight,
               std::vector<Pixel>(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, colour)};
}

// The two raster operations' truth table, bit by bit: after SrcErase the screen bit
// is mask AND NOT screen, after SrcInvert it is pose XOR that. Written out rather
// than computed, so the test cannot share a mistake with the code.
constexpr int kEraseThenInvert[2][2][2] = {
    // screen 0: mask 0 (pose 0, 1), mask 1 (pose 0, 1)
    {{0, 1}, {1, 0}},
    // screen 1
    {{0, 1}, {0, 1}},
};

Pixel ExpectedByTruthTable(Pixel screen, Pixel mask, Pixel pose) {
  Pixel result = 0;
  for (int bit = 0; bit < 24; ++bit) {
    const int d = (screen >> bit) & 1, m = (mask >> bit) & 1, p = (pose >> bit) & 1;
    result |= static_cast<Pixel>(kEraseThenInvert[d][m][p]) << bit;
  }
  return result;
}

TEST(SurfaceRasterOps, EraseThenInvertFollowsTheBitRuleForEveryPixel) {
  // Rows of 67 pixels run past every kernel's vector width and leave a tail; the
  // values are pseudo-random, so every bit meets every combination many times.
  constexpr int kWidth = 67, kHeight = 5, kLeft = 13, kTop = 20;
  std::uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<Pixel>(seed >> 8) & kWhite;
  };
  Image picture = Filled(0);
  for (Pixel& p : picture.pixels) p = next();
  std::vector<Pixel> maskPixels(kWidth * kHeight), posePixels(kWidth * kHeight);
  for (Pixel& p : maskPixels) p = next();
  for (Pixel& p : posePixels) p = next();
  Surface surface;
  surface.SetPicture(picture);
  TinyBitmap mask(kWidth, kHeight, maskPixels);
  TinyBitmap pose(kWidth, kHeight, posePixels);
  surface.BitBlt(kLeft, kTop, kWidth, kHeight, mask.view(), RasterOp::SrcErase);
  surface.BitBlt(kLeft, kTop, kWidth, kHeight, pose.view(), RasterOp::SrcInvert);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::size_t k = static_cast<std::size_t>(y * kWidth + x);
      const Pixel d = picture.pixels[static_cast<std::size_t>((kTop + y) * kScreenWidth + kLeft + x)];
      ASSERT_EQ(surface.At(kLeft + x, kTop + y), ExpectedByTruthTable(d, maskPixels[k], posePixels[k]))
          << "at " << x << "," << y;
    }
  }
  // Outside the rectangle the picture stays.
  EXPECT_EQ(surface.At(kLeft - 1, kTop), picture.pixels[static_cast<std::size_t>(kTop * kScreenWidth + kLeft - 1)]);
  EXPECT_EQ(surface.At(kLeft + kWidth, kTop + kHeight - 1),
            picture.pixels[static_cast<std::size_t>((kTop + kHeight - 1) * kScreenWidth + kLeft + kWidth)]);
}

TEST(SurfaceRasterOps, BlackMaskShowsThePoseAndWhiteMaskOverWhitePoseKeepsTheScreen) {
  Surface surface;
  surface.SetPicture(Filled(0xC89664));
  TinyBitmap mask(2, 1, {kBlack, kWhite});
  TinyBitmap pose(2, 1, {kWhite, kWhite});
  surface.BitBlt(0, 0, 2, 1, mask.view(), RasterOp::SrcErase);
  surface.BitBlt(0, 0, 2, 1, pose.view(), RasterOp::SrcInvert);
  EXPECT_EQ(surface.At(0, 0), kWhite);  // pure white inside the silhouette shows as white
  EXPECT_EQ(surface.At(1, 0), 0xC89664u);
}

TEST(SurfaceRasterOps, RectangleBeyondTheBitmapAndTheScreenLeavesThoseAreasUnchanged) {
  Surface surface;
  surface.SetPicture(Filled(0x204060));
  TinyBitmap mask(2, 2, {kBlack, kBlack, kBlack, kBlack});
  TinyBitmap pose(2, 2, {0x112233, 0x112233, 0x112233, 0x112233});
  // Wider and taller than the bitmap, and running off the right and bottom edges.
  surface.BitBlt(636, 476, 10, 10, mask.view(), RasterOp::SrcErase);
  surface.BitBlt(636, 476, 10, 10, pose.view(), RasterOp::SrcInvert);
  EXPECT_EQ(surface.At(636, 476), 0x112233u);
  EXPECT_EQ(surface.At(637, 477), 0x112233u);
  EXPECT_EQ(surface.At(638, 476), 0x204060u);
  EXPECT_EQ(surface.At(636, 478), 0x204060u);
  EXPECT_EQ(surface.At(639, 479), 0x204060u);
}

TEST(SurfacePens, MaskPenAndsTheColourAndCopyPenReplacesIt) {
  Surface surface;
  surface.SetPicture(Filled(0xC89664));
  surface.SetPenMode(PenMode::MaskPen);
  surface.FilledBox(0, 0, 3, 3, Rgb(32, 96, 255));
  EXPECT_EQ(surface.At(2, 2), Rgb(0, 0, 100));
  surface.FilledBox(0, 0, 3, 3, Rgb(32, 96, 255));
  EXPECT_EQ(surface.At(2, 2), Rgb(0, 0, 100));
  surface.SetPenMode(PenMode::CopyPen);
  surface.Box(0, 0, 3, 3, kWhite);
  EXPECT_EQ(surface.At(0, 0), kWhite);
  EXPECT_EQ(surface.At(3, 3), kWhite);  // the far corner belongs to the box
  EXPECT_EQ(surface.At(1, 1), Rgb(0, 0, 100));
}

TEST(SurfacePicture, SetPictureReplacesEverythingAndLeavesBlackWhereItDoesNotReach) {
  Surface surface;
  surface.FilledBox(0, 0, 639, 479, kWhite);
  Image small{2, 2, {0x010203, 0x040506, 0x070809, 0x0A0B0C}};
  surface.SetPicture(small);
  EXPECT_EQ(surface.At(1, 1), 0x0A0B0Cu);
  EXPECT_EQ(surface.At(2, 0), kBlack);
  EXPECT_EQ(surface.At(639, 479), kBlack);
}

// What the presenter sends after each drawing call: the areas whose pixels the
// call changed, clipped to the surface, and nothing where it changed none.
TEST(SurfaceChanges, EachDrawingCallReportsTheAreaItChanged) {
  const Image grey = Filled(0x808080);
  Image oneDot = grey;
  oneDot.pixels[static_cast<std::size_t>(7 * kScreenWidth + 600)] = 0x123456;
  TinyBitmap white(4, 4, std::vector<Pixel>(16, kWhite));
  struct Case {
    const char* what;
    void (*draw)(Surface&, const Image&, const Image&, const TinyBitmap&);
    std::vector<Rect> expected;
  };
  const Case cases[] = {
      {"the same picture again",
       [](Surface& s, const Image& g, const Image&, const TinyBitmap&) { s.SetPicture(g); },
       {}},
      {"a picture one pixel apart",
       [](Surface& s, const Image&, const Image& d, const TinyBitmap&) { s.SetPicture(d); },
       {Rect{600, 7, 1, 1}}},
      {"a smaller picture, black beyond it",
       [](Surface& s, const Image&, const Image&, const TinyBitmap&) {
         s.SetPicture(Image{1, 1, {0x808080}});
       },
       {Rect{0, 0, kScreenWidth, kScreenHeight}}},
      {"a box of the colour already there",
       [](Surface& s, const Image&, const Image&, const TinyBitmap&) { s.FilledBox(10, 10, 20, 20, 0x808080); },
       {}},
      {"a box in a new colour, past the corner",
       [](Surface& s, const Image&, const Image&, const TinyBitmap&) { s.FilledBox(630, 470, 700, 500, kWhite); },
       {Rect{630, 470, 10, 10}}},
      {"a frame",
       [](Surface& s, const Image&, const Image&, const TinyBitmap&) { s.Box(5, 6, 9, 12, kWhite); },
       {Rect{5, 6, 5, 7}}},
      {"the mask pen over white",
       [](Surface& s, const Image&, const Image&, const TinyBitmap&) {
         s.SetPenMode(PenMode::MaskPen);
         s.FilledBox(0, 0, 3, 3, kWhite);
       },
       {}},
      {"two transfers over one rectangle",
       [](Surface& s, const Image&, const Image&, const TinyBitmap& w) {
         s.BitBlt(-2, 100, 4, 4, w.view(), RasterOp::SrcErase);
         s.BitBlt(-2, 100, 4, 4, w.view(), RasterOp::SrcInvert);
       },
       {Rect{0, 100, 2, 4}}},
      {"two boxes apart",
       [](Surface& s, const Image&, const Image&, const TinyBitmap&) {
         s.FilledBox(0, 0, 1, 1, kWhite);
         s.FilledBox(100, 100, 101, 101, kWhite);
       },
       {Rect{0, 0, 2, 2}, Rect{100, 100, 2, 2}}},
  };
  for (const Case& c : cases) {
    Surface surface;
    const std::vector<Rect> whole{Rect{0, 0, kScreenWidth, kScreenHeight}};
    EXPECT_EQ(surface.TakeChanges(), whole) << "a new surface";
    surface.SetPicture(grey);
    surface.TakeChanges();
    c.draw(surface, grey, oneDot, white);
    EXPECT_EQ(surface.Changed(), !c.expected.empty()) << c.what;
    EXPECT_EQ(surface.TakeChanges(), c.expected) << c.what;
    EXPECT_FALSE(surface.Changed()) << c.what << ": taken";
  }
}

}  // namespace
}  // namespace velmora::platform
