#include "stage/stage_table.h"

#include <array>

namespace velmora::stage {

namespace {

template <std::int16_t... Index>
constexpr std::array<std::int16_t, sizeof...(Index)> kIndices{Index...};

template <std::int16_t... Index>
constexpr std::span<const std::int16_t> At = kIndices<Index...>;

constexpr std::nullopt_t kKeep = std::nullopt;
constexpr std::optional<SpriteRef> kNoSprite = std::nullopt;
constexpr std::span<const BgmAction> kNoMusic{};
using Sprite = SpriteRef;

// The table is laid out to be read beside the script: sixteen indices a line.
// clang-format off
constexpr BgmAction kPlaySiny018[] = {{BgmActionKind::PlayBgmOnce, R"(.\sound\siny018.mid)"}};
constexpr BgmAction kPlay5xDays[] = {{BgmActionKind::PlayBgmOnce, R"(.\sound\5x_days.mid)"}};
constexpr BgmAction kPlayTako[] = {{BgmActionKind::PlayBgmOnce, R"(.\sound\tako.mid)"}};
constexpr BgmAction kPlayTkFree2[] = {{BgmActionKind::PlayBgmOnce, R"(.\sound\tk_free2.mid)"}};
constexpr BgmAction kStopThenPlayNigiwau[] = {{BgmActionKind::StopBgm, {}}, {BgmActionKind::PlayBgmOnce, R"(.\sound\nigiwau.mid)"}};
constexpr BgmAction kStop[] = {{BgmActionKind::StopBgm, {}}};

// One row per distinct entry, with every line index that uses it:
//   line indices, speaker, music actions, background, sprite (code, pose).
constexpr StageRow kRows[] = {
    {At<2, 7, 13, 25, 29, 34, 36, 40, 43, 46, 51, 55, 59, 64, 69, 79,
         85, 89, 92, 96, 100, 105, 113, 121, 123, 126, 128, 132, 134, 142, 147, 156,
         158, 160, 163, 166, 168, 171, 173, 179, 182, 194, 196, 200, 206, 210, 216, 218,
         220, 223, 225, 232, 245, 249, 252, 254, 258, 261, 263, 268, 270, 274, 278, 280,
         284, 288, 293>,
     {u"Oltan", kNoMusic, kKeep, kNoSprite}},
    {At<3, 8, 11, 14, 24, 27, 30, 37, 42, 47, 49, 57, 62, 66, 68, 83,
         87, 90, 94, 97, 104, 106, 112, 115, 118, 124, 129, 135, 144, 152, 175, 180,
         193, 197, 201, 204, 207, 212, 215, 217, 221, 224, 226, 229, 233, 237, 241, 246,
         248, 250, 256, 259, 269, 271, 275, 277, 281, 285, 292, 294>,
     {u"", kNoMusic, kKeep, kNoSprite}},
    {At<10>, {u"Oltan", kNoMusic, R"(.\back\back02.jpg)", kNoSprite}},
    {At<15, 148>, {kKeep, kNoMusic, R"(.\back\back00.jpg)", kNoSprite}},
    {At<23>, {u"Ilvi", kNoMusic, R"(.\back\back01.jpg)", kNoSprite}},
    {At<26, 35, 56, 58, 61, 282>, {u"Ilvi", kNoMusic, kKeep, kNoSprite}},
    {At<39>, {u"Ilvi", kNoMusic, kKeep, Sprite{"Ma", 3}}},
    {At<41, 48, 279>, {u"Ilvi", kNoMusic, kKeep, Sprite{"Ma", 2}}},
    {At<44, 53>, {u"", kNoMusic, R"(.\back\back01.jpg)", kNoSprite}},
    {At<52, 65, 276, 287>, {u"Ilvi", kNoMusic, kKeep, Sprite{"Ma", 1}}},
    {At<54>, {kKeep, kNoMusic, R"(.\back\back03.jpg)", kNoSprite}},
    {At<60, 67>, {kKeep, kNoMusic, R"(.\back\back04.jpg)", kNoSprite}},
    {At<63, 273, 289>, {u"Ilvi", kNoMusic, kKeep, Sprite{"Ma", 0}}},
    {At<70>, {u"", kNoMusic, R"(.\back\back13.jpg)", kNoSprite}},
    {At<74, 222>, {kKeep, kNoMusic, R"(.\back\back09.jpg)", kNoSprite}},
    {At<80>, {u"", kNoMusic, R"(.\back\back06.jpg)", kNoSprite}},
    {At<81>, {u"", kPlaySiny018, R"(.\back\back07.jpg)", kNoSprite}},
    {At<82, 91, 99, 183>, {u"Nesra", kNoMusic, kKeep, Sprite{"Ko", 0}}},
    {At<86>, {u"Nesra", kNoMusic, kKeep, Sprite{"Ko", 5}}},
    {At<93>, {u"Nesra", kNoMusic, kKeep, Sprite{"Ko", 3}}},
    {At<101, 161, 178>, {u"", kNoMusic, R"(.\back\back07.jpg)", kNoSprite}},
    {At<103>, {u"声", kNoMusic, R"(.\back\back08.jpg)", kNoSprite}},
    {At<111, 141, 143, 146, 157, 159>, {u"Brom", kNoMusic, kKeep, kNoSprite}},
    {At<114, 186>, {u"声", kNoMusic, kKeep, kNoSprite}},
    {At<116>, {u"Oltan", kPlay5xDays, kKeep, kNoSprite}},
    {At<117, 164, 174>, {u"Vedda", kNoMusic, kKeep, Sprite{"Tu", 0}}},
    {At<122, 133>, {u"Vedda", kNoMusic, kKeep, kNoSprite}},
    {At<125, 177>, {u"Vedda", kNoMusic, kKeep, Sprite{"Tu", 5}}},
    {At<127, 290>, {u"", kNoMusic, R"(.\back\back00.jpg)", kNoSprite}},
    {At<131>, {u"Vedda", kNoMusic, R"(.\back\back08.jpg)", Sprite{"Tu", 2}}},
    {At<137, 150>, {u"", kNoMusic, R"(.\back\back08.jpg)", kNoSprite}},
    {At<151>, {u"先生", kNoMusic, kKeep, kNoSprite}},
    {At<165, 170>, {u"Nesra", kNoMusic, R"(.\back\back07.jpg)", Sprite{"Ko", 1}}},
    {At<167>, {u"Vedda", kNoMusic, R"(.\back\back07.jpg)", Sprite{"Tu", 5}}},
    {At<169>, {u"Vedda", kNoMusic, kKeep, Sprite{"Tu", 2}}},
    {At<172>, {u"Vedda", kNoMusic, R"(.\back\back07.jpg)", Sprite{"Tu", 0}}},
    {At<181>, {u"Nesra", kNoMusic, kKeep, kNoSprite}},
    {At<184>, {u"", kNoMusic, R"(.\back\back06.jpg)", kNoSprite}},
    {At<187>, {u"Oltan", kPlayTako, kKeep, kNoSprite}},
    {At<188, 205>, {u"Rusa", kNoMusic, kKeep, Sprite{"Ao", 0}}},
    {At<192, 195, 199, 209>, {u"Rusa", kNoMusic, kKeep, kNoSprite}},
    {At<203, 219>, {u"Rusa", kNoMusic, kKeep, Sprite{"Ao", 1}}},
    {At<211>, {u"Rusa", kNoMusic, kKeep, Sprite{"Ao", 5}}},
    {At<214>, {u"Rusa", kNoMusic, kKeep, Sprite{"Ao", 6}}},
    {At<228>, {u"Oltan", kNoMusic, R"(.\back\back10.jpg)", kNoSprite}},
    {At<235>, {u"Oltan", kPlayTkFree2, kKeep, kNoSprite}},
    {At<236, 251, 262>, {u"Quenna", kNoMusic, kKeep, Sprite{"Sa", 0}}},
    {At<240, 264>, {u"Quenna", kNoMusic, kKeep, Sprite{"Sa", 1}}},
    {At<247, 253, 255>, {u"Quenna", kNoMusic, kKeep, kNoSprite}},
    {At<260>, {u"Quenna", kNoMusic, kKeep, Sprite{"Sa", 3}}},
    {At<267>, {kKeep, kStopThenPlayNigiwau, R"(.\back\back11.jpg)", kNoSprite}},
    {At<291>, {u"Oltan", kNoMusic, R"(.\back\back12.jpg)", kNoSprite}},
    {At<296>, {kKeep, kStop, R"(.\back\back00.jpg)", kNoSprite}},
};
// clang-format on

}  // namespace

std::span<const StageRow> StageRows() { return kRows; }

const StageEntry* LookupStage(std::int16_t index) {
  if (index < kFirstStagedIndex || index > kLastStagedIndex) return nullptr;
  static const auto slots = [] {
    std::array<const StageEntry*, kLastStagedIndex + 1> table{};
    for (const StageRow& row : kRows) {
      for (std::int16_t i : row.indices) table[static_cast<std::size_t>(i)] = &row.entry;
    }
    return table;
  }();
  return slots[static_cast<std::size_t>(index)];
}

}  // namespace velmora::stage
