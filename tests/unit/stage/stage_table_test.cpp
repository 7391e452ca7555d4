#include "stage/stage_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace velmora::stage {
namespace {

TEST(StageTable, Has53DistinctEntriesCovering222IndicesEachOnce) {
  std::set<int> seen;
  for (const StageRow& row : StageRows()) {
    for (std::int16_t i : row.indices) {
      EXPECT_TRUE(seen.insert(i).second) << "index " << i << " is in two rows";
      EXPECT_EQ(LookupStage(i), &row.entry) << i;
    }
  }
  EXPECT_EQ(StageRows().size(), 53u);
  EXPECT_EQ(seen.size(), 222u);
  EXPECT_GE(*seen.begin(), 2);
  EXPECT_LE(*seen.rbegin(), 296);
}

TEST(StageTable, IndicesWithoutAnEntryAreExactlyTheListedOnesAndEverythingOutside2To296) {
  const std::set<int> without = {4,   5,   6,   9,   12,  16,  17,  18,  19,  20,  21,  22,  28,  31,  32,
                                 33,  38,  45,  50,  71,  72,  73,  75,  76,  77,  78,  84,  88,  95,  98,
                                 102, 107, 108, 109, 110, 119, 120, 130, 136, 138, 139, 140, 145, 149, 153,
                                 154, 155, 162, 176, 185, 189, 190, 191, 198, 202, 208, 213, 227, 230, 231,
                                 234, 238, 239, 242, 243, 244, 257, 265, 266, 272, 283, 286, 295};
  ASSERT_EQ(without.size(), 73u);
  for (int i = 2; i <= 296; ++i)
    EXPECT_EQ(LookupStage(static_cast<std::int16_t>(i)) == nullptr, without.contains(i)) << i;
  for (int i : {-32768, -1, 0, 1, 297, 312, 313, 500, 32767})
    EXPECT_EQ(LookupStage(static_cast<std::int16_t>(i)), nullptr) << i;
}

TEST(StageTable, EachSpriteIsSpokenByItsOwnCharacter) {
  const std::map<std::string_view, std::u16string_view> speakerOf = {
      {"Ma", u"Ilvi"}, {"Ko", u"Nesra"}, {"Tu", u"Vedda"}, {"Ao", u"Rusa"}, {"Sa", u"Quenna"}};
  for (const StageRow& row : StageRows()) {
    if (!row.entry.sprite) continue;
    ASSERT_TRUE(row.entry.speaker) << row.indices[0];
    EXPECT_EQ(*row.entry.speaker, speakerOf.at(row.entry.sprite->code)) << row.indices[0];
  }
}

TEST(StageTable, OnlyOneCharacterIsDrawnBetweenTwoBackgroundChanges) {
  std::string_view onStage;
  for (int i = 2; i <= 296; ++i) {
    const StageEntry* e = LookupStage(static_cast<std::int16_t>(i));
    if (!e) continue;
    if (e->background) onStage = {};
    if (e->sprite) {
      EXPECT_TRUE(onStage.empty() || onStage == e->sprite->code) << "index " << i;
      onStage = e->sprite->code;
    }
  }
}

TEST(StageTable, EveryMusicEntryButTheLastStartsAPieceAndTheLastOnlyStops) {
  int last = 0;
  for (int i = 2; i <= 296; ++i) {
    const StageEntry* e = LookupStage(static_cast<std::int16_t>(i));
    if (!e || e->bgmActions.empty()) continue;
    last = i;
    const bool starts = e->bgmActions.back().kind == BgmActionKind::PlayBgmOnce;
    EXPECT_EQ(starts, i != 296) << i;
  }
  EXPECT_EQ(last, 296);
}

TEST(StageTable, UsesEighteenPosesAndAllFiveMasksAndThirteenBackgrounds) {
  std::set<std::pair<std::string_view, int>> poses;
  std::set<std::string_view> codes, backgrounds;
  for (const StageRow& row : StageRows()) {
    if (row.entry.sprite) {
      poses.insert({row.entry.sprite->code, row.entry.sprite->pose});
      codes.insert(row.entry.sprite->code);
    }
    if (row.entry.background) backgrounds.insert(*row.entry.background);
  }
  EXPECT_EQ(poses.size(), 18u);
  EXPECT_EQ(codes.size(), 5u);
  EXPECT_EQ(backgrounds.size(), 13u);
  EXPECT_FALSE(backgrounds.contains(R"(.\back\back05.jpg)"));
}

}  // namespace
}  // namespace velmora::stage
