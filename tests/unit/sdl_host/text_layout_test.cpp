#include "platform/sdl/text_layout.h"

#include <gtest/gtest.h>

namespace velmora::platform {
namespace {

using Lines = std::vector<std::string>;

// Every character is 10 pixels wide, so a box of 40 holds four.
int TenPerCharacter(std::string_view utf8) {
  int n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n * 10;
}

Lines Layout(std::string_view text, int width, int lines = 10) {
  return LayoutText(text, TextBox{width, lines * 20, 20, 20}, TenPerCharacter);
}

TEST(TextLayout, BreaksBetweenFullWidthCharactersAndAtSpaces) {
  EXPECT_EQ(Layout("あいうえおかきくけこ", 40), (Lines{"あいうえ", "おかきく", "けこ"}));
  EXPECT_EQ(Layout("ab cd ef", 50), (Lines{"ab cd", "ef"}));
  EXPECT_EQ(Layout("ab cd", 50), (Lines{"ab cd"}));
}

TEST(TextLayout, KeepsClosingMarksOffALineStartAndOpeningMarksOffALineEnd) {
  // The greedy break after え would put the mark first on the next line.
  for (std::string mark : {"。", "、", "」", "！", "・", "…"}) {
    EXPECT_EQ(Layout("あいうえ" + mark + "か", 40), (Lines{"あいう", "え" + mark + "か"})) << mark;
  }
  EXPECT_EQ(Layout("あいう「えお」", 40), (Lines{"あいう", "「えお」"}));
}

TEST(TextLayout, HonoursLineEndsAndSplitsRunsTooWideToBreak) {
  EXPECT_EQ(Layout("ab\ncd", 100), (Lines{"ab", "cd"}));
  EXPECT_EQ(Layout("ab\r\n\ncd\n", 100), (Lines{"ab", "", "cd"}));
  EXPECT_EQ(Layout("abcdefghij", 40), (Lines{"abcd", "efgh", "ij"}));
  EXPECT_EQ(Layout("", 40), Lines{});
}

TEST(TextLayout, CutsTheTextAtTheBottomEdge) {
  const std::string text = "あいうえおかきくけこさしすせそたちつてと";
  // 105 pixels with 24-pixel lines holds four whole lines; the fifth is not drawn.
  EXPECT_EQ(LayoutText(text, TextBox{40, 105, 24, 24}, TenPerCharacter),
            (Lines{"あいうえ", "おかきく", "けこさし", "すせそた"}));
  EXPECT_EQ(LayoutText(text, TextBox{40, 23, 24, 24}, TenPerCharacter), Lines{});
  EXPECT_EQ(LayoutText(text, TextBox{40, 47, 24, 24}, TenPerCharacter), (Lines{"あいうえ"}));
}

TEST(TextLayout, ConvertsUtf16Captions) {
  EXPECT_EQ(Utf16ToUtf8(u"Velmora～"), "Velmora\xEF\xBD\x9E");
  EXPECT_EQ(Utf16ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t{0xD800}) + u"a"), "\xEF\xBF\xBD" "a");
}

}  // namespace
}  // namespace velmora::platform
