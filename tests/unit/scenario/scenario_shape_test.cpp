// The scenario's shape: the message engine, the skip timer and the stage
// table index lines by number and the layout relies on their lengths, so an
// edit of the text that moves, merges or reshapes a line must fail here.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "content/scenario/scenario.h"

namespace velmora::content {
namespace {

constexpr char16_t kOpen = u'「';
constexpr char16_t kClose = u'」';
constexpr char16_t kHalfStop = u'\uFF61';
constexpr char16_t kHalfComma = u'\uFF64';
constexpr char16_t kFullStop = u'。';
constexpr char16_t kFullComma = u'、';
constexpr char16_t kEllipsis = u'…';
constexpr char16_t kIdeographicSpace = u'\u3000';
constexpr int kLineCount = 313;

bool Has(const std::u16string& s, char16_t c) { return s.find(c) != std::u16string::npos; }
bool IsSpeech(const std::u16string& s) { return !s.empty() && s.front() == kOpen; }

class ScenarioShape : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every check below reads lines by index.
    ASSERT_EQ(static_cast<int>(lines_.size()), kLineCount);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      (IsSpeech(lines_[i]) ? speech_ : narration_).push_back(static_cast<int>(i));
    }
  }
  int Count(const std::vector<int>& indices, const std::function<bool(const std::u16string&)>& pred) const {
    return static_cast<int>(std::count_if(indices.begin(), indices.end(), [&](int i) { return pred(lines_[i]); }));
  }
  std::vector<int> Where(const std::function<bool(const std::u16string&)>& pred) const {
    std::vector<int> out;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (pred(lines_[i])) out.push_back(static_cast<int>(i));
    }
    return out;
  }

  const std::vector<std::u16string> lines_ = ScenarioLines();
  std::vector<int> speech_;
  std::vector<int> narration_;
};

TEST(ScenarioFile, EmbeddedTextIsTheFileAndTheFileIsClean) {
  std::ifstream in(VELMORA_SCENARIO_PATH, std::ios::binary);
  ASSERT_TRUE(in) << VELMORA_SCENARIO_PATH;
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A stale build would keep showing the old lines.
  EXPECT_EQ(ScenarioText(), file);
  EXPECT_FALSE(file.starts_with("\xEF\xBB\xBF"));
  EXPECT_EQ(file.find('\r'), std::string::npos);
  EXPECT_EQ(file.find("\n\n"), std::string::npos);
  EXPECT_FALSE(file.starts_with("\n"));
}

TEST_F(ScenarioShape, LinesDecodeWholeWithoutSurrogates) {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    EXPECT_FALSE(lines_[i].empty()) << i;
    for (char16_t c : lines_[i]) {
      EXPECT_FALSE(c >= 0xD800 && c <= 0xDFFF) << i;
      EXPECT_NE(c, u'\uFFFD') << i;
      EXPECT_NE(c, u'\n') << i;
    }
  }
}

TEST_F(ScenarioShape, LengthFigures) {
  std::vector<int> lengths;
  for (const auto& l : lines_) lengths.push_back(static_cast<int>(l.size()));
  const int total = std::accumulate(lengths.begin(), lengths.end(), 0);
  EXPECT_EQ(total, 6580);
  EXPECT_EQ(total / kLineCount, 21);
  std::vector<int> sorted = lengths;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted[kLineCount / 2], 19) << "median";
  EXPECT_EQ(sorted.front(), 2);
  EXPECT_EQ(sorted.back(), 75);
  EXPECT_EQ(std::count(lengths.begin(), lengths.end(), 2), 1);
  EXPECT_EQ(lengths[137], 2);
  EXPECT_EQ(std::count(lengths.begin(), lengths.end(), 75), 1);
  EXPECT_EQ(lengths[311], 75);
  const struct {
    int over;
    int count;
  } kLongLines[] = {{50, 6}, {60, 2}, {70, 1}};
  for (const auto& row : kLongLines) {
    EXPECT_EQ(std::count_if(lengths.begin(), lengths.end(), [&](int n) { return n > row.over; }), row.count)
        << "longer than " << row.over;
  }
}

TEST_F(ScenarioShape, OnlyTheRefrainAndTheRecurringLineRepeat) {
  std::map<std::u16string, std::vector<int>> byText;
  for (std::size_t i = 0; i < lines_.size(); ++i) byText[lines_[i]].push_back(static_cast<int>(i));
  std::vector<std::vector<int>> repeated;
  for (const auto& [text, at] : byText) {
    if (at.size() > 1) repeated.push_back(at);
  }
  std::sort(repeated.begin(), repeated.end());
  EXPECT_EQ(repeated, (std::vector<std::vector<int>>{{138, 149, 153}, {160, 263}}));
  EXPECT_EQ(lines_[138].size(), 12u);
  EXPECT_EQ(lines_[160].size(), 7u);
}

TEST_F(ScenarioShape, SpeechIsOneBracketPairWithFullWidthPunctuation) {
  EXPECT_EQ(speech_.size(), 141u);
  EXPECT_EQ(narration_.size(), 172u);
  const std::u16string kForeign = u"\uFF61\uFF64?!.,";
  for (int i : speech_) {
    const auto& s = lines_[i];
    EXPECT_EQ(s.back(), kClose) << i;
    EXPECT_EQ(std::count(s.begin(), s.end(), kOpen), 1) << i;
    EXPECT_EQ(std::count(s.begin(), s.end(), kClose), 1) << i;
    EXPECT_EQ(s.find_first_of(kForeign), std::u16string::npos) << i;
  }
  for (int i : narration_) {
    EXPECT_EQ(lines_[i].find_first_of(u"「」"), std::u16string::npos) << i;
  }
}

TEST_F(ScenarioShape, NarrationPunctuationAndEndings) {
  auto half = [](const std::u16string& s) { return Has(s, kHalfStop) || Has(s, kHalfComma); };
  auto full = [](const std::u16string& s) { return Has(s, kFullStop) || Has(s, kFullComma); };
  auto endsWith = [](char16_t c) { return [c](const std::u16string& s) { return s.back() == c; }; };
  auto endsOther = [](const std::u16string& s) {
    return s.back() != kHalfStop && s.back() != kEllipsis && s.back() != kFullStop;
  };
  const struct {
    const char* what;
    std::function<bool(const std::u16string&)> pred;
    int count;
  } kRows[] = {
      {"contain half-width stop", [](const std::u16string& s) { return Has(s, kHalfStop); }, 134},
      {"contain half-width comma", [](const std::u16string& s) { return Has(s, kHalfComma); }, 35},
      {"use full-width stop or comma", full, 13},
      {"mix the two widths", [&](const std::u16string& s) { return half(s) && full(s); }, 0},
      {"end with half-width stop", endsWith(kHalfStop), 130},
      {"end with ellipsis", endsWith(kEllipsis), 15},
      {"end with full-width stop", endsWith(kFullStop), 10},
      {"end otherwise", endsOther, 17},
  };
  for (const auto& row : kRows)
    EXPECT_EQ(Count(narration_, row.pred), row.count) << "narration lines that " << row.what;
  EXPECT_TRUE(full(lines_[312]));
  EXPECT_EQ(Where([&](const std::u16string& s) { return half(s) && full(s); }), std::vector<int>{});
}

TEST_F(ScenarioShape, EllipsisAndEdgeSpaces) {
  EXPECT_EQ(Where([](const std::u16string& s) { return Has(s, kEllipsis); }).size(), 54u);
  auto edgeBlank = [](char16_t c) { return c == u' ' || c == kIdeographicSpace; };
  std::vector<int> edges;
  for (int i = 0; i < kLineCount; ++i) {
    if (i != 311 && (edgeBlank(lines_[i].front()) || edgeBlank(lines_[i].back()))) edges.push_back(i);
  }
  EXPECT_EQ(edges, (std::vector<int>{139, 150, 221}));
  for (int i : {139, 221}) {
    EXPECT_TRUE(lines_[i].ends_with(u" ") && !lines_[i].ends_with(u"  ")) << i;
  }
  EXPECT_TRUE(lines_[150].starts_with(u" ") && !lines_[150].starts_with(u"  "));
}

TEST_F(ScenarioShape, ClosingCaptionAndNotice) {
  const std::u16string& caption = lines_[311];
  ASSERT_EQ(caption.size(), 75u);
  EXPECT_EQ(caption.substr(0, 19), std::u16string(19, kIdeographicSpace));
  EXPECT_EQ(caption.substr(19, 48), std::u16string(48, u' '));
  EXPECT_NE(caption[67], u' ');
  EXPECT_NE(caption[67], kIdeographicSpace);
  EXPECT_TRUE(caption.ends_with(u"・・・"));
  EXPECT_FALSE(IsSpeech(caption));

  const std::u16string& notice = lines_[312];
  EXPECT_EQ(notice.size(), 54u);
  EXPECT_FALSE(IsSpeech(notice));
  EXPECT_EQ(notice.back(), kFullStop);
  EXPECT_FALSE(Has(notice, kHalfStop) || Has(notice, kHalfComma));
}

}  // namespace
}  // namespace velmora::content
