#include "platform/sdl/fonts.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

namespace velmora::platform {
namespace {

TEST(FontLibrary, MapsTheWindowsFaceNamesToIpaPGothicAndEmboldensIt) {
  FontLibrary fonts;
  for (const char* face : {"ＭＳ Ｐゴシック", "MS PGothic"}) {
    const char* family = TTF_FontFaceFamilyName(fonts.Get({face, 24, false}));
    ASSERT_NE(family, nullptr) << face;
    EXPECT_STREQ(family, "IPAPGothic") << face;
  }
  TTF_Font* regular = fonts.Get({"ＭＳ Ｐゴシック", 24, false});
  TTF_Font* bold = fonts.Get({"ＭＳ Ｐゴシック", 21, true});
  EXPECT_EQ(TTF_GetFontStyle(regular) & TTF_STYLE_BOLD, 0);
  EXPECT_NE(TTF_GetFontStyle(bold) & TTF_STYLE_BOLD, 0);
  EXPECT_EQ(fonts.Get({"ＭＳ Ｐゴシック", 24, false}), regular);
  // Sizes are pixels: a 24-pixel line fits the 29-pixel name label, a 21-pixel one the 25-pixel commands.
  EXPECT_LE(TTF_FontHeight(regular), 29);
  EXPECT_LE(TTF_FontHeight(bold), 25);
}

TEST(FontLibrary, ResizesOneFaceForCaptionsSetSmallerAndMeasuresItAtItsSizeOfTheMoment) {
  FontLibrary fonts;
  const std::string face = "ＭＳ Ｐゴシック";
  TTF_Font* at23 = fonts.Resized({face, 23, false});
  const int width23 = fonts.Width(at23, "Quenna");
  TTF_Font* at21 = fonts.Resized({face, 21, false});
  EXPECT_EQ(at21, at23);
  // As wide as in a face opened at that size, not as remembered from the last one.
  for (int size : {21, 23, 21}) {
    TTF_Font* resized = fonts.Resized({face, size, false});
    EXPECT_EQ(fonts.Width(resized, "Quenna"), fonts.Width(fonts.Get({face, size, false}), "Quenna")) << size;
    EXPECT_EQ(TTF_FontHeight(resized), TTF_FontHeight(fonts.Get({face, size, false}))) << size;
  }
  EXPECT_LT(fonts.Width(fonts.Resized({face, 21, false}), "Quenna"), width23);
  // The label fonts themselves keep their sizes.
  EXPECT_EQ(TTF_FontHeight(fonts.Get({face, 24, false})), 24);
}

}  // namespace
}  // namespace velmora::platform
