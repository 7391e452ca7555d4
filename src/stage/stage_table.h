// The stage script: what each line index changes on stage (speaker, music,
// background, sprite), as constant data.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace velmora::stage {

enum class BgmActionKind { StopBgm, PlayBgmOnce };

struct BgmAction {
  BgmActionKind kind;
  std::string_view file;  // PlayBgmOnce only
};

struct SpriteRef {
  std::string_view code;  // "Ma", "Ko", "Tu", "Ao", "Sa"
  int pose;
};

// Every field is optional; an absent one leaves that part of the stage as it is.
// Fields in the order of the script's columns.
struct StageEntry {
  std::optional<std::u16string_view> speaker;
  std::span<const BgmAction> bgmActions;
  std::optional<std::string_view> background;
  std::optional<SpriteRef> sprite;
};

// The entry for a line index, or null; indices outside 2..296 have none.
const StageEntry* LookupStage(std::int16_t index);

constexpr std::int16_t kFirstStagedIndex = 2;
constexpr std::int16_t kLastStagedIndex = 296;

// One row per distinct entry with the line indices that share it, for tests
// and tools that look at the table as a whole.
struct StageRow {
  std::span<const std::int16_t> indices;
  StageEntry entry;
};
std::span<const StageRow> StageRows();

}  // namespace velmora::stage
