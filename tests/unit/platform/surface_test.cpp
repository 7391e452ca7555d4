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

TEST(SurfaceRasterOps, EraseThenInvertFollowsTheBitRuleForEveryPixel) {
  // Screen, mask and pose values chosen to exercise every bit combination.
  const std::vector<Pixel> screen = {0x000000, 0xFFFFFF, 0xC89664, 0x123456};
  const std::vector<Pixel> masks = {0x000000, 0xFFFFFF, 0x808080, 0x7F7F7F};
  const std::vector<Pixel> poses = {0xFFFFFF, 0x000000, 0x3366CC, 0xFEFEFE};
  for (Pixel d : screen) {
    Surface surface;
    surface.SetPicture(Filled(d));
    std::vector<Pixel> maskPixels(16), posePixels(16);
    for (int k = 0; k < 16; ++k) {
      maskPixels[k] = masks[k % 4];
      posePixels[k] = poses[k / 4];
    }
    TinyBitmap mask(4, 4, maskPixels);
    TinyBitmap pose(4, 4, posePixels);
    surface.BitBlt(10, 20, 4, 4, mask.view(), RasterOp::SrcErase);
    surface.BitBlt(10, 20, 4, 4, pose.view(), RasterOp::SrcInvert);
    for (int k = 0; k < 16; ++k) {
      const Pixel m = masks[k % 4];
      const Pixel p = poses[k / 4];
      EXPECT_EQ(surface.At(10 + k % 4, 20 + k / 4), (p ^ (m & ~d)) & kWhite) << std::hex << d << " " << m << " " << p;
    }
  }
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

}  // namespace
}  // namespace velmora::platform
