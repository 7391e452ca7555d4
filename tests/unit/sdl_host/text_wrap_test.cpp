#include <gtest/gtest.h>

#include <random>

#include "platform/sdl/typed_layout.h"
#include "platform/utf.h"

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
  return WrapLines(text, TextBox{width, lines * 20, 20, 20}, TenPerCharacter);
}

TEST(TextLayout, BreaksBetweenFullWidthCharactersAndAtSpaces) {
  EXPECT_EQ(Layout("あいうえおかきくけこ", 40), (Lines{"あいうえ", "おかきく", "けこ"}));
  EXPECT_EQ(Layout("ab cd ef", 50), (Lines{"ab cd", "ef"}));
  EXPECT_EQ(Layout("ab cd", 50), (Lines{"ab cd"}));
}

TEST(TextLayout, KeepsClosingMarksOffALineStartAndOpeningMarksOffALineEnd) {
  // The greedy break after え would put the mark first on the next line, so え goes with it.
  const std::vector<std::string> neverFirst = {"ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "っ", "ゃ", "ゅ", "ょ", "ゎ", "ァ", "ィ",
                                               "ゥ", "ェ", "ォ", "ッ", "ャ", "ュ", "ョ", "ヮ", "ヵ", "ヶ", "ー", "」",
                                               "』", "）", "］", "｝", "〕", "〉", "》", "】", "”",  "’",  "。", "、",
                                               "｡",  "､",  "・", "…",  "‥",  "？", "！", "々", "ゝ"};
  for (const std::string& mark : neverFirst) {
    EXPECT_EQ(Layout("あいうえ" + mark + "か", 40), (Lines{"あいう", "え" + mark + "か"})) << mark;
  }
  for (std::string mark : {"「", "『", "（", "［", "｛", "〔", "〈", "《", "【"}) {
    EXPECT_EQ(Layout("あいう" + mark + "えお", 40), (Lines{"あいう", mark + "えお"})) << mark;
  }
  // A space before the mark is no way round the rule.
  EXPECT_EQ(Layout("あいう っか", 40), (Lines{"あい", "う っか"}));
  // Two marks in a row travel together with the character before them.
  EXPECT_EQ(Layout("あいうコーッと", 40), (Lines{"あいう", "コーッと"}));
}

TEST(TextLayout, OnlyTheJapaneseRulesTakeBreaksAwayFromUnicodes) {
  const std::string text = "「コーヒー、ちょっと飲む？」と聞いた｡ ルーサは…";
  const auto unicode = UnicodeLineBreaks(text);
  const auto japanese = LineBreakOpportunities(text);
  ASSERT_EQ(unicode.size(), japanese.size());
  int taken = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    EXPECT_FALSE(unicode[i] == BreakAfter::No && japanese[i] != BreakAfter::No) << "a break added after byte " << i;
    if (unicode[i] != japanese[i]) ++taken;
  }
  // Before ー (three times), ょ and っ.
  EXPECT_EQ(taken, 5);
}

TEST(TextLayout, CarriesBlanksThatPlaceACaptionRatherThanSplitIt) {
  struct Case {
    std::string text;
    int width;
    Lines carried;   // the blanks carried over
    Lines atRunEnd;  // every blank left on the line that ends
  };
  const std::string blanks = "　　　　　     ";  // five ideographic spaces, five spaces
  const Case cases[] = {
      // A caption set in by a run of blanks longer than a line.
      {blanks + "あいう", 60, {"", "   あいう"}, {"", "あいう"}},
      {blanks + "あいう", 80, {"", "     あいう"}, {"", "あいう"}},
      // The run begins mid-text: only the blanks that still fit come along.
      {"あいうえおか　　　きく", 60, {"あいうえおか", "　　きく"}, {"あいうえおか", "きく"}},
      // One blank between words: the break goes there, not between two characters.
      {"あいう　えおかきく", 60, {"あいう", "えおかきく"}, {"あいう　えお", "かきく"}},
      // The text after the run does not fit whole on any line: no blank helps.
      {"あ　いうえおかきく", 60, {"あ　いうえお", "かきく"}, {"あ　いうえお", "かきく"}},
      {" はっと目を覚ますと", 60, {" はっと目を", "覚ますと"}, {" はっと目を", "覚ますと"}},
      // Blanks at a line's end are not drawn.
      {"あいう　　　　　　", 60, {"あいう"}, {"あいう"}},
      {"ab cd ef", 50, {"ab cd", "ef"}, {"ab cd", "ef"}},
  };
  for (const Case& c : cases) {
    const auto breaks = LineBreakOpportunities(c.text);
    const TextBox box{c.width, 200, 20, 20};
    EXPECT_EQ(WrapLines(c.text, breaks, box, TenPerCharacter), c.carried) << c.text;
    EXPECT_EQ(WrapLines(c.text, breaks, box, TenPerCharacter, BlankRuns::AtRunEnd), c.atRunEnd) << c.text;
  }
}

// A typed start is laid out as the whole line will stand: the caption placed
// by blanks appears where it will end up, and a character is not pulled to
// the next line when a mark that may not begin one follows it.
TEST(TextLayout, LaysATypedStartOutAsTheWholeLineWillStand) {
  struct Case {
    std::string whole;
    std::size_t shownCharacters;
    int width;
    Lines typed;  // what shows
    Lines alone;  // the same start laid out on its own
  };
  const std::string blanks = "　　　　　     ";  // five ideographic spaces, five spaces
  const Case cases[] = {
      {blanks + "あいう", 11, 60, {"", "   あ"}, {"", "     あ"}},
      {blanks + "あいう", 12, 60, {"", "   あい"}, {"", "    あい"}},
      {blanks + "あいう", 13, 60, {"", "   あいう"}, {"", "   あいう"}},
      {blanks + "あいう", 4, 60, {}, {""}},  // only blanks so far: nothing shows
      // っ may not begin a line, so the whole line breaks before お: it is on
      // the second line from the moment it is typed.
      {"あいうえおっか", 5, 50, {"あいうえ", "お"}, {"あいうえお"}},
      {"あいうえおっか", 7, 50, {"あいうえ", "おっか"}, {"あいうえ", "おっか"}},
  };
  for (const Case& c : cases) {
    std::size_t bytes = 0;
    for (std::size_t n = 0; n < c.shownCharacters; ++n) {
      bytes += static_cast<unsigned char>(c.whole[bytes]) < 0x80 ? 1 : 3;
    }
    const TextBox box{c.width, 200, 20, 20};
    EXPECT_EQ(TypedLayout(c.whole, box, TenPerCharacter).LinesTyped(bytes), c.typed)
        << c.whole << " " << c.shownCharacters;
    EXPECT_EQ(WrapLines(c.whole.substr(0, bytes), box, TenPerCharacter), c.alone)
        << c.whole << " " << c.shownCharacters;
  }
}

TEST(TextLayout, HonoursLineEndsAndSplitsRunsTooWideToBreak) {
  EXPECT_EQ(Layout("ab\ncd", 100), (Lines{"ab", "cd"}));
  EXPECT_EQ(Layout("ab\r\n\ncd\n", 100), (Lines{"ab", "", "cd"}));
  EXPECT_EQ(Layout("abcdefghij", 40), (Lines{"abcd", "efgh", "ij"}));
  EXPECT_EQ(Layout("", 40), Lines{});
}

TEST(TextLayout, LaysOutTextThatLibunibreakWouldFailAnAssertionOn) {
  // It reads U+FFFF as the end of the text.
  const std::string noncharacter = "\xEF\xBF\xBF";
  EXPECT_EQ(Layout("あいう" + noncharacter + "えおかき", 40), (Lines{"あいう" + noncharacter, "えおかき"}));
  // Bytes that are no UTF-8 go to the renderer as they are, one character each.
  EXPECT_EQ(Layout("ab\xFF\xC0"
                   "cdef",
                   40),
            (Lines{"ab\xFF\xC0", "cdef"}));
}

// The fill finds where a line stops fitting by halving; over text of
// characters of every width, with line ends and breaks anywhere, it gives
// what weighing every break in turn gives, and weighs far fewer pieces.
TEST(TextLayout, HalvingFindsTheBreaksWeighingEachInTurnFinds) {
  std::mt19937 random(11);
  const std::vector<std::string> glyphs = {"あ", "漢", "i", "W", "ー", "。", " ", "　", "\n"};
  // Widths that differ by character, and that only grow with the text.
  const auto width = [](std::string_view utf8) {
    int w = 0;
    for (std::size_t k = 0; k < utf8.size(); ++k) {
      const auto c = static_cast<unsigned char>(utf8[k]);
      if ((c & 0xC0) == 0x80) continue;
      w += c == 'i' ? 3 : c == 'W' ? 13 : c < 0x80 ? 0 : 7 + (c % 5);
    }
    return w;
  };
  int weighed = 0, weighedInTurn = 0;
  for (int round = 0; round < 300; ++round) {
    std::string text;
    for (int n = static_cast<int>(random() % 120); n > 0; --n) text += glyphs[random() % glyphs.size()];
    if (text.empty()) continue;
    std::vector<BreakAfter> breaks(text.size(), BreakAfter::No);
    for (std::size_t k = 0; k < text.size(); ++k) {
      if (text[k] == '\n') {
        breaks[k] = BreakAfter::Mandatory;
      } else if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80 && random() % 3 != 0) {
        // After the character's last byte, as the line breaker gives them.
        std::size_t last = k;
        while (last + 1 < text.size() && (static_cast<unsigned char>(text[last + 1]) & 0xC0) == 0x80) ++last;
        breaks[last] = BreakAfter::Allowed;
      }
    }
    const TextBox box{static_cast<int>(20 + random() % 90), 100000, 20, 20};
    const MeasureText counted = [&](std::string_view piece) {
      ++weighed;
      return width(piece);
    };
    const std::vector<LineSpan> got = WrapSpans(text, breaks, box, counted, BlankRuns::AtRunEnd);

    // Every break weighed in turn: the longest piece that fits, else as many characters as fit.
    std::vector<LineSpan> expected;
    for (std::size_t start = 0; start < text.size();) {
      std::size_t cut = 0, i = start;
      for (; i < text.size(); ++i) {
        const BreakAfter kind = i + 1 == text.size() ? BreakAfter::Mandatory : breaks[i];
        if (kind == BreakAfter::No) continue;
        ++weighedInTurn;
        if (width(TrimLineEnd(std::string_view(text).substr(start, i + 1 - start))) > box.width) break;
        cut = i + 1;
        if (kind == BreakAfter::Mandatory) break;
      }
      if (cut == 0) {
        cut = NextCodePoint(text, start);
        for (std::size_t next = NextCodePoint(text, cut);
             next <= i + 1 && width(TrimLineEnd(std::string_view(text).substr(start, next - start))) <= box.width;
             next = NextCodePoint(text, next)) {
          cut = next;
        }
      }
      expected.push_back(LineSpan{start, cut});
      start = cut;
    }
    ASSERT_EQ(got.size(), expected.size()) << text << " at " << box.width;
    for (std::size_t k = 0; k < got.size(); ++k) {
      ASSERT_EQ(got[k].begin, expected[k].begin) << text << " at " << box.width << ", line " << k;
      ASSERT_EQ(got[k].end, expected[k].end) << text << " at " << box.width << ", line " << k;
    }
  }
  EXPECT_LE(weighed, weighedInTurn);

  // A long Japanese line, breakable after every character, 26 to a line.
  std::string line;
  for (int n = 0; n < 200; ++n) line += "あ";
  int pieces = 0;
  const MeasureText counted = [&](std::string_view piece) {
    ++pieces;
    return TenPerCharacter(piece);
  };
  EXPECT_EQ(WrapLines(line, TextBox{260, 100000, 20, 20}, counted).size(), 8u);
  EXPECT_LT(pieces, 60);  // weighed in turn, every break: some 200
}

TEST(TextLayout, CutsTheTextAtTheBottomEdge) {
  const std::string text = "あいうえおかきくけこさしすせそたちつてと";
  // 105 pixels with 24-pixel lines holds four whole lines; the fifth is not drawn.
  EXPECT_EQ(WrapLines(text, TextBox{40, 105, 24, 24}, TenPerCharacter),
            (Lines{"あいうえ", "おかきく", "けこさし", "すせそた"}));
  EXPECT_EQ(WrapLines(text, TextBox{40, 23, 24, 24}, TenPerCharacter), Lines{});
  EXPECT_EQ(WrapLines(text, TextBox{40, 47, 24, 24}, TenPerCharacter), (Lines{"あいうえ"}));
}

TEST(TextLayout, SetsAWordTooWideForAOneLineLabelSmallerUntilItFits) {
  // Two thirds of the size per character: six characters are 96 pixels at 24.
  const MeasureAtSize measure = [](int size, std::string_view text) { return TenPerCharacter(text) * size * 2 / 30; };
  const TextBox oneLine{81, 29, 24, 24};
  struct Case {
    std::string caption;
    TextBox box;
    std::optional<SmallerCaption> fit;
  };
  const Case cases[] = {
      {"Vedda", oneLine, std::nullopt},                       // 80 pixels: drawn as ever
      {"Quenna", oneLine, SmallerCaption{"Quenna", 20, 80}},  // the largest size that fits
      {"先生", oneLine, std::nullopt},
      {"Bartholomew", oneLine, SmallerCaption{"Bartholomew", 18, 81}},  // 132 pixels even at 18: narrowed
      {"Quenna Vedda", oneLine, std::nullopt},                          // words wrap as ever
      {"Quen\nna", oneLine, std::nullopt},
      {"Quenna", TextBox{81, 48, 24, 24}, std::nullopt},  // a label of two lines
      {"", oneLine, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto fit = FitOnOneLine(c.caption, c.box, 24, measure);
    ASSERT_EQ(fit.has_value(), c.fit.has_value()) << c.caption;
    if (fit) {
      EXPECT_EQ(fit->line, c.fit->line) << c.caption;
      EXPECT_EQ(fit->pixelSize, c.fit->pixelSize) << c.caption;
      EXPECT_EQ(fit->width, c.fit->width) << c.caption;
    }
  }
}

}  // namespace
}  // namespace velmora::platform
