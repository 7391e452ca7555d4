#include "staging_sheet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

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

std::vector<StagedLine> Stage(const std::vector<std::string>& lines, const std::map<int, StageEntry>& entries,
                              const std::set<int>& allowed = {}) {
  return StageScript(
      lines,
      [&](int i) {
        const auto it = entries.find(i);
        return it == entries.end() ? nullptr : &it->second;
      },
      allowed);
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
    std::set<int> allowed;
    std::map<int, std::string> faults;  // index -> the start of its one fault
  } kCases[] = {
      {"speech before any name is set", {"「おはよう」"}, {}, {}, {{0, "speech under a blank name"}}},
      {"speech after the label is blanked",
       {"「a」", "「b」"},
       {{0, Speaker(u"Oltan")}, {1, Speaker(u"")}},
       {},
       {{1, "speech under a blank name"}}},
      {"narration kept under the last speaker's name",
       {"「a」", "地の文｡"},
       {{0, Speaker(u"Rusa")}},
       {},
       {{1, "narration under the name \"Rusa\""}}},
      {"an allowed moment after the speaker's own line", {"「a」", "こほん"}, {{0, Speaker(u"Rusa")}}, {1}, {}},
      {"an allowed moment whose name was set on narration",
       {"地の文｡", "こほん"},
       {{0, Speaker(u"Rusa")}},
       {0, 1},
       {{0, "narration under the name \"Rusa\" follows no line"}, {1, "narration under the name \"Rusa\" follows"}}},
      {"a sprite drawn under another character's name",
       {"「a」"},
       {{0, Draw(u"Rusa", "Ma", 0)}},
       {},
       {{0, "draws Ilvi's sprite under the name \"Rusa\""}}},
      {"a second character drawn before the background changes",
       {"「a」", "「b」"},
       {{0, Draw(u"Ilvi", "Ma", 0)}, {1, Draw(u"Nesra", "Ko", 0)}},
       {},
       {{1, "draws Ko while Ma_00 is still on screen"}}},
      {"a name shown over another character's sprite",
       {"「a」", "「b」"},
       {{0, Draw(u"Ilvi", "Ma", 1)}, {1, Speaker(u"Quenna")}},
       {},
       {{1, "the name \"Quenna\" over Ilvi's sprite"}}},
      {"the narrator and the unseen speak over a sprite; a background clears it",
       {"「a」", "「b」", "「c」", "「d」"},
       {{0, Draw(u"Vedda", "Tu", 2)}, {1, Speaker(u"Oltan")}, {2, Speaker(u"声")}, {3, Back(R"(.\back\back08.jpg)")}},
       {},
       {}},
      {"a new character after the background changed",
       {"「a」", "「b」"},
       {{0, Draw(u"Ilvi", "Ma", 0)}, {1, {u"Rusa", {}, R"(.\back\back06.jpg)", SpriteRef{"Ao", 0}}}},
       {},
       {}},
  };
  for (const auto& c : kCases) {
    const auto script = Stage(c.lines, c.entries, c.allowed);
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

TEST(StagingSheet, TheRealScriptFlagsNothingAndUsesEveryAllowedMoment) {
  const auto script = RealScript();
  ASSERT_EQ(script.size(), 313u);
  std::set<int> narrationUnderName;
  for (const auto& l : script) {
    for (const auto& f : l.faults) ADD_FAILURE() << "line " << l.index << ": " << f << "\n  " << l.text;
    if (!l.text.starts_with("「") && !l.speaker.empty()) narrationUnderName.insert(l.index);
  }
  // An allowance no line uses would let a later edit slip through unseen.
  EXPECT_EQ(narrationUnderName, AllowedNarrationUnderName());
}

TEST(StagingSheet, CommittedSheetIsCurrent) {
  const std::string built = ReadFile(VELMORA_BUILT_SHEET);
  ASSERT_FALSE(built.empty()) << "the build did not write " << VELMORA_BUILT_SHEET;
  EXPECT_EQ(built, RenderSheet(RealScript()));
  EXPECT_TRUE(ReadFile(VELMORA_COMMITTED_SHEET) == built)
      << "content/staging.txt is out of date with the scenario or the stage table:\n"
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
  const auto script = RealScript();
  for (const auto& [back, at] : BackgroundShownAt(script)) EXPECT_EQ(shownAt("| " + back + " |"), Spans(at)) << back;
  const std::map<std::string, std::string> names = {
      {"Ma", "Ilvi"}, {"Ko", "Nesra"}, {"Tu", "Vedda"}, {"Ao", "Rusa"}, {"Sa", "Quenna"}};
  for (const auto& [code, at] : SpriteShownAt(script)) {
    EXPECT_EQ(shownAt("| " + names.at(code) + " | " + code + " |"), Spans(at)) << code;
  }
}

}  // namespace
}  // namespace velmora::staging
