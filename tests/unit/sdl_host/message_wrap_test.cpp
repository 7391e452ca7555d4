// The fatal error's message wrapped for its box: every line within the
// width, no word lost, a word broken only where it alone is too wide, and
// never inside a UTF-8 sequence.
#include "platform/sdl/message_wrap.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace velmora::platform {
namespace {

// Ten pixels a code point, twenty for 'W', as a proportional font would have.
int Width(std::string_view utf8) {
  int width = 0;
  for (const char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
    width += c == 'W' ? 20 : 10;
  }
  return width;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Case {
  const char* what;
  const char* message;
  int maxWidth;
  std::vector<std::string> lines;
};

TEST(MessageWrapTest, LinesFitAndKeepEveryWord) {
  const Case cases[] = {
      {"fits whole", "cannot load", 200, {"cannot load"}},
      {"breaks at spaces", "cannot load the picture", 120, {"cannot load", "the picture"}},
      {"a run of blanks is one break", "one  two", 30, {"one", "two"}},
      {"wide letters count wider", "WW a", 40, {"WW", "a"}},
      {"a word too wide is cut, its rest joined by the next word", "abcdefgh ij", 60, {"abcdef", "gh ij"}},
      {"a path without blanks", R"(.\back\back02.jpg: bad)", 60, {R"(.\back)", R"(\back0)", R"(2.jpg:)", "bad"}},
      {"never inside a code point", "\xC3\xA9\xC3\xA9\xC3\xA9", 20, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
      {"narrower than one character: one a line", "ab", 5, {"a", "b"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lines(WrapMessage(c.message, c.maxWidth, Width)), c.lines) << c.what;
  }
}

TEST(MessageWrapTest, TheLongJpegMessageFitsASmallScreen) {
  const std::string message =
      R"(cannot load the picture .\back\back02.jpg: Corrupt JPEG data: 4 extraneous bytes before marker 0xdb)";
  for (const int maxWidth : {274, 594}) {
    const std::string wrapped = WrapMessage(message, maxWidth, Width);
    std::string words;
    for (const std::string& line : Lines(wrapped)) {
      EXPECT_LE(Width(line), maxWidth) << line;
      words += (words.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(words, message) << "width " << maxWidth;  // every break here is at a blank
  }
}

}  // namespace
}  // namespace velmora::platform
