#include "staging_sheet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "typesetting.h"

namespace velmora::staging {
namespace {

using stage::BgmAction;
using stage::BgmActionKind;
using stage::SpriteRef;
using stage::StageEntry;

constexpr BgmAction kPlayTako[] = {{BgmActionKind::PlayBgmOnce, R"(.\sound\tako.mid)"}};
constexpr BgmAction kStopThenNigiwau[] = {{BgmActionKind::StopBgm, {}},
                                          {BgmActionKind::PlayBgmOnce, R"(.\sound\nigiwau.mid)"}};
constexpr BgmAction kStop[] = {{BgmActionKind::StopBgm, {}}};

StageEntry Speaker(std::u16string_view name) { return {name, {}, std::nullopt, std::nullopt}; }
StageEntry Draw(std::u16string_view name, std::string_view code, int pose) {
  return {name, {}, std::nullopt, SpriteRef{code, pose}};
}
StageEntry Back(std::string_view file) { return {std::nullopt, {}, file, std::nullopt}; }

// Each line on one screen line, and no music files.
std::vector<StagedLine> Stage(
    const std::vector<std::string>& lines, const std::map<int, StageEntry>& entries,
    const PieceLookup& pieces = [](const std::string&) { return nullptr; }) {
  return StageScript(
      lines, Staging{[&](int i) {
                       const auto it = entries.find(i);
                       return it == entries.end() ? nullptr : &it->second;
                     },
                     [](std::string_view text) { return std::vector<std::string>{std::string(text)}; }, pieces});
}

std::string WithoutBlanks(std::string text) {
  for (const std::string_view blank : {"\xE3\x80\x80", " "}) {
    for (auto at = text.find(blank); at != std::string::npos; at = text.find(blank, at)) text.erase(at, blank.size());
  }
  return text;
}

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StagingSheet, FlagsWhatAMachineCanSee) {
  const struct {
    const char* what;
    std::vector<std::string> lines;
    std::map<int, StageEntry> entries;
    std::map<int, std::string> faults;  // index -> the start of its one fault
  } kCases[] = {
      {"speech before any name is set", {"「おはよう」"}, {}, {{0, "speech under a blank name"}}},
      {"speech after the label is blanked",
       {"「a」", "「b」"},
       {{0, Speaker(u"Oltan")}, {1, Speaker(u"")}},
       {{1, "speech under a blank name"}}},
      {"narration kept under the last speaker's name",
       {"「a」", "地の文｡"},
       {{0, Speaker(u"Rusa")}},
       {{1, "narration under the name \"Rusa\""}}},
      {"her own thought under her name, then narration under a blank one",
       {"「a」", "この町の夏は、まぶしすぎます", "地の文｡"},
       {{0, Speaker(u"Rusa")}, {2, Speaker(u"")}},
       {}},
      {"a sprite drawn under another character's name",
       {"「a」"},
       {{0, Draw(u"Rusa", "Ma", 0)}},
       {{0, "draws Ilvi's sprite under the name \"Rusa\""}}},
      {"a second character drawn before the background changes",
       {"「a」", "「b」"},
       {{0, Draw(u"Ilvi", "Ma", 0)}, {1, Draw(u"Nesra", "Ko", 0)}},
       {{1, "draws Ko while Ma_00 is still on screen"}}},
      {"a name shown over another character's sprite",
       {"「a」", "「b」"},
       {{0, Draw(u"Ilvi", "Ma", 1)}, {1, Speaker(u"Quenna")}},
       {{1, "the name \"Quenna\" over Ilvi's sprite"}}},
      {"the narrator and the unseen speak over a sprite; a background clears it",
       {"「a」", "「b」", "「c」", "「d」"},
       {{0, Draw(u"Vedda", "Tu", 2)}, {1, Speaker(u"Oltan")}, {2, Speaker(u"声")}, {3, Back(R"(.\back\back08.jpg)")}},
       {}},
      {"a new character after the background changed",
       {"「a」", "「b」"},
       {{0, Draw(u"Ilvi", "Ma", 0)}, {1, {u"Rusa", {}, R"(.\back\back06.jpg)", SpriteRef{"Ao", 0}}}},
       {}},
  };
  for (const auto& c : kCases) {
    const auto script = Stage(c.lines, c.entries);
    ASSERT_EQ(script.size(), c.lines.size()) << c.what;
    for (const auto& l : script) {
      const auto expected = c.faults.find(l.index);
      if (expected == c.faults.end()) {
        EXPECT_TRUE(l.faults.empty()) << c.what << ", line " << l.index << ": " << l.faults.front();
        continue;
      }
      ASSERT_EQ(l.faults.size(), 1u) << c.what << ", line " << l.index;
      EXPECT_TRUE(l.faults.front().starts_with(expected->second)) << c.what << ": " << l.faults.front();
    }
  }
}

// A line without brackets under a name is that character's own words or
// thoughts only where nothing in it is the narrator's.
TEST(StagingSheet, TellsTheNarratorFromTheSpeakersOwnVoice) {
  const struct {
    const char* line;
    const char* speaker;
    const char* mark;  // the start of why it is the narrator's; "" for her own voice
  } kCases[] = {
      {"背の高い女の人が小さく会釈した｡", "Rusa", "in the narration's half-width"},
      {"この町の夏は、北の者にはまぶしすぎます", "Rusa", ""},
      {"転ばないでよ！ちゃんと渡すのよ！", "Quenna", ""},
      {"クエンナは大きく手を振った", "Quenna", "names クエンナ"},
      {"イルヴィのことなら、わたしに聞いて", "Quenna", ""},
      {"切れ長の赤い瞳が俺を見下ろしている", "Rusa", "in the narrator's 俺"},
      {"俺、もう限界かも……", "Oltan", ""},
      {"目を閉じると、意識が遠のいた。", "Oltan", "tells what happened"},
      {"まぶたが、重い……", "Oltan", ""},
      {"キーンコーンカーンコーン", "Oltan", "a sound"},
      {"ガラガラッ！", "Vedda", "a sound"},
      {"ルーサ……", "Quenna", ""},
      {"ヤバっ、遅刻！", "Vedda", ""},
  };
  for (const auto& c : kCases) {
    const std::string mark = NarratorsMark(c.line, c.speaker);
    if (*c.mark == '\0') {
      EXPECT_EQ(mark, "") << c.line;
    } else {
      EXPECT_TRUE(mark.starts_with(c.mark)) << c.line << ": " << mark;
    }
  }
}

TEST(StagingSheet, FlagsAnOrphanAndABreakInsideAKatakanaWordOrANumber) {
  using Lines = std::vector<std::string>;
  const struct {
    Lines screen;
    std::vector<std::string> faults;
  } kCases[] = {
      {{"カーテンの隙間から差す朝の光がまぶし", "い｡"}, {"its last screen line is い｡ alone"}},
      {{"朝の光がまぶしい", "嵐｡"}, {"its last screen line is 嵐｡ alone"}},
      {{"嵐｡"}, {}},
      {{"朝の光が", "まぶしい｡"}, {}},
      // Blanks that set a caption in take no room in the count.
      {{"　　　次の夏まで", "  まで・"}, {}},
      {{"オレンジのポ", "ニーテールを揺らして"}, {"breaks a katakana word: ポ|ニーテール"}},
      {{"イル", "ヴィちゃんと二人で"}, {"breaks a katakana word: イル|ヴィ"}},
      {{"ルーサ・", "ナント様"}, {}},
      {{"手紙が届きました。五十", "年、欠かさずに"}, {"breaks a number: 五十|年"}},
      {{"あれは2024", "5年のこと"}, {"breaks a number: 2024|5"}},
      {{"三百", "個の灯籠"}, {"breaks a number: 三百|個"}},
      {{"灯籠は三百", "ほどある"}, {}},
      {{"ツインテー", "ル"}, {"its last screen line is ル alone", "breaks a katakana word: ツインテー|ル"}},
  };
  for (const auto& c : kCases) {
    const std::vector<std::string> faults = BreakFaults(c.screen);
    ASSERT_EQ(faults.size(), c.faults.size()) << c.screen.front();
    for (std::size_t i = 0; i < faults.size(); ++i) {
      EXPECT_TRUE(faults[i].starts_with(c.faults[i])) << c.screen.front() << ": " << faults[i];
    }
  }
}

TEST(StagingSheet, CarriesTheStageFromStartUpThroughEveryLine) {
  const std::vector<std::string> lines = {"「a」", "「b」", "「c」", "「d」", "「e」", "「f」"};
  const std::map<int, StageEntry> entries = {
      {1, Draw(u"Ilvi", "Ma", 3)},
      {2, {u"Oltan", kPlayTako, std::nullopt, std::nullopt}},
      {3, Back(R"(.\back\back11.jpg)")},
      {4, {std::nullopt, kStopThenNigiwau, std::nullopt, std::nullopt}},
      {5, {std::nullopt, kStop, R"(.\back\back00.jpg)", std::nullopt}},
  };
  const auto s = Stage(lines, entries);
  const struct {
    const char *speaker, *background, *sprite, *music;
  } kExpected[] = {
      {"", "back01", "", "nigiwau, repeating"},   {"Ilvi", "back01", "Ma_03", "nigiwau, repeating"},
      {"Oltan", "back01", "Ma_03", "tako, once"}, {"Oltan", "back11", "", "tako, once"},
      {"Oltan", "back11", "", "nigiwau, once"},   {"Oltan", "back00", "", "silence"},
  };
  ASSERT_EQ(s.size(), std::size(kExpected));
  for (std::size_t i = 0; i < s.size(); ++i) {
    EXPECT_EQ(s[i].speaker, kExpected[i].speaker) << i;
    EXPECT_EQ(s[i].background, kExpected[i].background) << i;
    EXPECT_EQ(s[i].sprite, kExpected[i].sprite) << i;
    EXPECT_EQ(s[i].music, kExpected[i].music) << i;
  }
  EXPECT_TRUE(s[1].spriteDrawn && s[1].speakerSet && !s[1].backgroundSet);
  EXPECT_TRUE(s[4].musicSet && !s[4].speakerSet);
  // The first line is typed under the opening stage, which no entry set.
  EXPECT_FALSE(s[0].speakerSet || s[0].backgroundSet || s[0].musicSet);
  EXPECT_EQ(Spans({0, 1, 2, 5, 7, 8}), "0–2, 5, 7–8");
  EXPECT_EQ(Spans({}), "");
}

// A reader at 0.12 s a character and 1.5 s a line: "「ab」" takes 1.98 s, and
// a piece is timed from the line whose entry starts it.
TEST(StagingSheet, NamesTheSectionPlayingWhileEachLineIsRead) {
  const Piece opening{4.6, {{0.0, "intro"}, {3.0, "theme"}}};
  const Piece tako{4.5, {{1.0, "verse"}, {2.5, "coda"}}};
  const PieceLookup pieces = [&](const std::string& stem) -> const Piece* {
    return stem == "nigiwau" ? &opening : stem == "tako" ? &tako : nullptr;
  };
  const std::vector<std::string> lines(8, "「ab」");
  const std::map<int, StageEntry> entries = {
      {0, Speaker(u"Oltan")},
      {4, {std::nullopt, kPlayTako, std::nullopt, std::nullopt}},
      {7, {std::nullopt, kStop, std::nullopt, std::nullopt}},
  };
  const auto s = Stage(lines, entries, pieces);
  // The opening piece of 4.6 s starts again every 5 s: lines at 0, 1.98, 3.96 (to 0.94 of
  // its second time), 5.94 (0.94 to 2.92). tako from line 4 at 0, 1.98 and
  // 3.96 s, over at 4.5 s; then silence.
  const char* kExpected[] = {"intro",   "intro>theme", "theme>intro", "intro",
                             "->verse", "verse>coda",  "coda>ended",  "-"};
  ASSERT_EQ(s.size(), std::size(kExpected));
  for (std::size_t i = 0; i < s.size(); ++i) EXPECT_EQ(s[i].section, kExpected[i]) << i;
  EXPECT_EQ(s[6].music, "tako, once");
  EXPECT_EQ(s[7].music, "silence");
  EXPECT_NEAR(ReadingSeconds("「ab」"), 1.98, 1e-9);
  EXPECT_EQ(SectionsWhileRead(tako, 3.0, 4.0, false), "coda");
  EXPECT_EQ(SectionsWhileRead(tako, 5.0, 6.0, false), "ended");
}

TEST(StagingSheet, TheRealScriptFlagsNothingAndShowsEveryLineWhole) {
  const auto script = RealScript().script;
  ASSERT_EQ(script.size(), 313u);
  for (const auto& l : script) {
    for (const auto& f : l.faults) ADD_FAILURE() << "line " << l.index << ": " << f << "\n  " << l.text;
    // Nothing is cut off at the window's bottom edge; the breaks only drop
    // the blanks at a line's end.
    std::string shown;
    for (const std::string& line : l.screenLines) shown += WithoutBlanks(line);
    EXPECT_EQ(shown, WithoutBlanks(l.text)) << "line " << l.index;
    EXPECT_FALSE(l.screenLines.empty()) << l.index;
  }
}

TEST(StagingSheet, CommittedSheetIsCurrent) {
  const std::string built = ReadFile(VELMORA_BUILT_SHEET);
  ASSERT_FALSE(built.empty()) << "the build did not write " << VELMORA_BUILT_SHEET;
  const RealStaging real = RealScript();
  EXPECT_EQ(built, RenderSheet(real.script, real.face));
  EXPECT_TRUE(ReadFile(VELMORA_COMMITTED_SHEET) == built)
      << "content/staging.txt is out of date with the scenario, the stage table or the music:\n"
         "run scripts/staging and commit content/staging.txt";
}

TEST(StagingSheet, PlacesListTheIndicesEachPictureIsShownAt) {
  const std::string places = ReadFile(VELMORA_PLACES);
  ASSERT_FALSE(places.empty()) << VELMORA_PLACES;
  // The last cell of a row that starts "| back06 |" or "| Rusa | Ao |".
  auto shownAt = [&](const std::string& rowStart) -> std::string {
    std::istringstream in(places);
    for (std::string row; std::getline(in, row);) {
      if (!row.starts_with(rowStart) || !row.ends_with(" |")) continue;
      const std::string cells = row.substr(0, row.size() - 2);
      return cells.substr(cells.rfind("| ") + 2);
    }
    return "no row " + rowStart;
  };
  const auto script = RealScript().script;
  for (const auto& [back, at] : BackgroundShownAt(script)) EXPECT_EQ(shownAt("| " + back + " |"), Spans(at)) << back;
  const std::map<std::string, std::string> names = {
      {"Ma", "Ilvi"}, {"Ko", "Nesra"}, {"Tu", "Vedda"}, {"Ao", "Rusa"}, {"Sa", "Quenna"}};
  for (const auto& [code, at] : SpriteShownAt(script)) {
    EXPECT_EQ(shownAt("| " + names.at(code) + " | " + code + " |"), Spans(at)) << code;
  }
}

}  // namespace
}  // namespace velmora::staging
