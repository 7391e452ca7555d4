// The scenario's lines and the stage's speaker names laid out as the window
// shows them: in the labels the window description gives, in the face the
// program really finds, measured as the host measures them.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/window_description.h"
#include "content/scenario/scenario.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/typed_layout.h"
#include "platform/utf.h"
#include "stage/stage_table.h"

namespace velmora::platform {
namespace {

using Lines = std::vector<std::string>;

constexpr int kClosingCaption = 311;

// What no line may begin with, and what none may end with.
const std::u32string kNeverFirst = U"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶー」』）］｝〕〉》】”’。、｡､・…‥？！";
const std::u32string kNeverLast = U"「『（［｛〔〈《【“‘";

std::u32string Decode(std::string_view utf8) {
  std::u32string out;
  for (const CharacterEnd& character : Characters(utf8)) out.push_back(character.c);
  return out;
}

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

std::u32string WithoutBlanks(std::u32string text) {
  std::erase_if(text, IsBlank);
  return text;
}

std::u32string LeadingBlanks(const std::u32string& text) {
  std::size_t n = 0;
  while (n < text.size() && IsBlank(text[n])) ++n;
  return text.substr(0, n);
}

const app::LabelRow& LabelNamed(std::string_view name) {
  for (const app::LabelRow& row : app::kLabels) {
    if (row.name == name) return row;
  }
  throw std::logic_error("no label " + std::string(name));
}

class ScenarioText : public ::testing::Test {
 protected:
  TTF_Font* FontAt(int pixelSize) { return fonts_.Get({std::string(app::kLabelFace), pixelSize, false}); }

  TextBox BoxOf(const app::LabelRow& row) {
    TTF_Font* font = FontAt(row.fontPx);
    const int width = row.textWidth > 0 ? row.textWidth : row.rect.width;
    return TextBox{width, row.rect.height, TTF_FontLineSkip(font), TTF_FontHeight(font)};
  }

  MeasureText MeasureAt(int pixelSize) {
    TTF_Font* font = FontAt(pixelSize);
    return [this, font](std::string_view text) { return fonts_.Width(font, text); };
  }

  FontLibrary fonts_;
  const app::LabelRow& msgbox_ = LabelNamed("lbeMsgbox");
  const app::LabelRow& name_ = LabelNamed("lbeName");
  const std::vector<std::u16string> entries_ = content::ScenarioLines();
};

TEST_F(ScenarioText, NoLineBeginsOrEndsWithAForbiddenMarkAndNothingFittingIsCutOff) {
  const TextBox box = BoxOf(msgbox_);
  const MeasureText measure = MeasureAt(msgbox_.fontPx);
  int changedByTheRules = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const std::string text = Utf16ToUtf8(entries_[i]);
    const Lines lines = WrapLines(text, box, measure);
    const Lines unicodeOnly = WrapLines(text, UnicodeLineBreaks(text), box, measure, BlankRuns::AtRunEnd);
    changedByTheRules += lines != unicodeOnly;
    std::u32string shown;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const std::u32string visible = WithoutBlanks(Decode(lines[k]));
      if (visible.empty()) continue;
      if (!shown.empty()) {
        EXPECT_EQ(kNeverFirst.find(visible.front()), std::u32string::npos) << "entry " << i << " line " << k;
      }
      if (k + 1 < lines.size()) {
        EXPECT_EQ(kNeverLast.find(visible.back()), std::u32string::npos) << "entry " << i << " line " << k;
      }
      shown += visible;
    }
    std::u32string shownBefore;
    for (const std::string& line : unicodeOnly) shownBefore += WithoutBlanks(Decode(line));
    const std::u32string whole = WithoutBlanks(Decode(text));
    if (shownBefore == whole) {
      EXPECT_EQ(shown, whole) << "entry " << i << " is cut at the bottom now";
    }
  }
  // The rules do their work here: the scenario has lines that Unicode alone would start with ー or っ.
  EXPECT_GT(changedByTheRules, 0);
}

TEST_F(ScenarioText, OnlyTheClosingCaptionAndEntriesWithASpaceTakeTheBlankRule) {
  const TextBox box = BoxOf(msgbox_);
  const MeasureText measure = MeasureAt(msgbox_.fontPx);
  std::set<std::size_t> changed;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const std::string text = Utf16ToUtf8(entries_[i]);
    const auto breaks = LineBreakOpportunities(text);
    if (WrapLines(text, breaks, box, measure) != WrapLines(text, breaks, box, measure, BlankRuns::AtRunEnd)) {
      changed.insert(i);
    }
  }
  EXPECT_TRUE(changed.contains(kClosingCaption));
  for (std::size_t i : changed) {
    EXPECT_TRUE(i == kClosingCaption || i == 139 || i == 150 || i == 221) << "entry " << i << " changed";
  }
}

TEST_F(ScenarioText, TheClosingCaptionStandsWholeOnOneLineSetInByItsBlanks) {
  ASSERT_GT(entries_.size(), static_cast<std::size_t>(kClosingCaption));
  const std::u32string entry = Decode(Utf16ToUtf8(entries_[kClosingCaption]));
  const std::u32string caption = entry.substr(LeadingBlanks(entry).size());
  ASSERT_FALSE(caption.empty());
  const Lines lines = WrapLines(Utf16ToUtf8(entries_[kClosingCaption]), BoxOf(msgbox_), MeasureAt(msgbox_.fontPx));
  Lines withText;
  for (const std::string& line : lines) {
    if (!WithoutBlanks(Decode(line)).empty()) withText.push_back(line);
  }
  ASSERT_EQ(withText.size(), 1u) << "the caption is split";
  const std::u32string line = Decode(withText.front());
  const std::u32string blanks = LeadingBlanks(line);
  EXPECT_EQ(line.substr(blanks.size()), caption);
  EXPECT_FALSE(blanks.empty()) << "the caption is not set in from the left";
}

// As an entry types, every character shown stays where it first appeared:
// each typed start, laid out as the host lays it out, puts on each line a
// start of what the next, longer one puts there, up to the whole entry. A
// start laid out on its own would move the closing caption left with every
// character, and pull a character to the next line when a mark that may not
// begin a line comes after it.
TEST_F(ScenarioText, WhatTheTypewriterHasShownNeverMovesAsTheLineGrows) {
  const TextBox box = BoxOf(msgbox_);
  const MeasureText measure = MeasureAt(msgbox_.fontPx);
  int movedIfLaidOutAlone = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const std::u16string& entry = entries_[i];
    const std::string whole = Utf16ToUtf8(entry);
    Lines before;
    bool moved = false;
    for (std::size_t n = 1; n <= entry.size(); ++n) {
      const std::string start = Utf16ToUtf8(entry.substr(0, n));
      const Lines now = TypedLayout(whole, box, measure).LinesTyped(start.size());
      ASSERT_GE(now.size(), before.size()) << "entry " << i << " at " << n;
      for (std::size_t k = 0; k < before.size(); ++k) {
        ASSERT_TRUE(now[k].starts_with(before[k])) << "entry " << i << " line " << k << " moved at " << n;
      }
      const Lines alone = WrapLines(start, box, measure);
      for (std::size_t k = 0; k < alone.size() && !moved; ++k) {
        moved = k >= now.size() || alone[k] != now[k];
      }
      before = now;
    }
    EXPECT_EQ(before, WrapLines(whole, box, measure)) << "entry " << i << " typed whole";
    movedIfLaidOutAlone += moved;
  }
  // The closing caption and the kinsoku breaks are such entries.
  EXPECT_GT(movedIfLaidOutAlone, 1);
}

TEST_F(ScenarioText, EverySpeakerNameShowsWholeInTheNameLabel) {
  const TextBox box = BoxOf(name_);
  const MeasureAtSize measureAt = [this](int size, std::string_view text) { return MeasureAt(size)(text); };
  std::set<std::u16string_view> names;
  for (const stage::StageRow& row : stage::StageRows()) {
    if (row.entry.speaker && !row.entry.speaker->empty()) names.insert(*row.entry.speaker);
  }
  ASSERT_FALSE(names.empty());
  int setSmaller = 0;
  for (std::u16string_view name : names) {
    const std::string text = Utf16ToUtf8(name);
    const auto fit = FitOnOneLine(text, box, name_.fontPx, measureAt);
    if (!fit) {
      // Drawn as ever, and whole on its one line.
      EXPECT_EQ(WrapLines(text, box, MeasureAt(name_.fontPx)), Lines{text}) << text;
      continue;
    }
    ++setSmaller;
    EXPECT_GE(fit->pixelSize, kSmallestCaptionPixels) << text;
    EXPECT_LT(fit->pixelSize, name_.fontPx) << text;
    EXPECT_LE(fit->width, box.width) << text;
    EXPECT_LE(TTF_FontHeight(FontAt(fit->pixelSize)), box.height) << text;
  }
  // The stage names one speaker wider than the label at its own size.
  EXPECT_GT(setSmaller, 0);
}

}  // namespace
}  // namespace velmora::platform
