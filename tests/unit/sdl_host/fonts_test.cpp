#include "platform/sdl/fonts.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace velmora::platform {
namespace {

TEST(FontLibrary, MapsTheWindowsFaceNamesToIpaPGothicAndEmboldensIt) {
  FontLibrary fonts;
  for (const char* face : {"ＭＳ Ｐゴシック", "MS PGothic"}) {
    EXPECT_EQ(std::filesystem::path(fonts.MatchedFile({face, 24, false})).filename(), "ipagp.ttf") << face;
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

}  // namespace
}  // namespace velmora::platform
