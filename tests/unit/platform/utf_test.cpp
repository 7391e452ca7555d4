#include "platform/utf.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::platform {
namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

TEST(Utf, ConvertsBothWaysAndReplacesWhatIsMalformed) {
  struct Case {
    std::u16string utf16;
    std::string utf8;
  };
  const Case roundTrips[] = {
      {u"", ""},
      {u"Velmora～", "Velmora\xEF\xBD\x9E"},
      {u"「……あと五分だけ」", "「……あと五分だけ」"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
  };
  for (const Case& c : roundTrips) {
    EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
  }
  // Each bad piece becomes one replacement and the text after it stays in place.
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t{0xD800}) + u"a"), kReplacement + "a");
  EXPECT_EQ(Utf16ToUtf8(u"a" + std::u16string(1, char16_t{0xDC00})), "a" + kReplacement);
  const Case malformed[] = {
      {u"\uFFFDa",
       "\x80"
       "a"},  // a lone continuation byte
      {u"\uFFFD\uFFFDa",
       "\xC0\xAF"
       "a"},  // an overlong '/'
      {u"\uFFFD\uFFFD\uFFFDa",
       "\xED\xA0\x80"
       "a"},                              // an encoded surrogate
      {u"あ\uFFFD\uFFFD", "あ\xE3\x81"},  // cut short at the end: each byte of it
      {u"\uFFFDい", "\xE3い"},            // cut short by the next character
  };
  for (const Case& c : malformed) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
}

TEST(Utf, ListsCharactersWithTheirEnds) {
  const auto characters = Characters("aあ\U0001F600");
  ASSERT_EQ(characters.size(), 3u);
  EXPECT_EQ(characters[0].c, U'a');
  EXPECT_EQ(characters[0].end, 1u);
  EXPECT_EQ(characters[1].c, U'あ');
  EXPECT_EQ(characters[1].end, 4u);
  EXPECT_EQ(characters[2].c, U'\U0001F600');
  EXPECT_EQ(characters[2].end, 8u);
}

}  // namespace
}  // namespace velmora::platform
