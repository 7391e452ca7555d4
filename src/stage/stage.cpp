#include "stage/stage.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "music/module1.h"

namespace velmora::stage {

const SpritePlacement* PlacementFor(std::string_view code) {
  for (const SpritePlacement& p : spritePlacement) {
    if (p.code == code) return &p;
  }
  return nullptr;
}

std::string PoseHolderName(std::string_view code, int pose) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02d", pose);
  return "pic" + std::string(code) + "_" + digits;
}

std::vector<std::u16string_view> SpeakersUpTo(std::int16_t count) {
  std::vector<std::u16string_view> speakers;
  std::u16string_view speaker;
  for (std::int16_t i = 0; i < count; ++i) {
    if (const StageEntry* entry = LookupStage(i); entry && entry->speaker) speaker = *entry->speaker;
    speakers.push_back(speaker);
  }
  return speakers;
}

void Stage::UpdateStage(std::int16_t msgPos) {
  window_.drawMessageWindow();
  if (const StageEntry* entry = LookupStage(msgPos)) {
    for (const BgmAction& action : entry->bgmActions) {
      if (action.kind == BgmActionKind::StopBgm) {
        StopBgm();
      } else {
        PlayBgmOnce(action.file);
      }
    }
    if (entry->speaker) SetSpeaker(*entry->speaker);
    if (entry->background) SetBackground(*entry->background);
    if (entry->sprite) DrawSprite(entry->sprite->code, entry->sprite->pose);
  }
  window_.drawMessageWindow();
}

void Stage::RebuildTo(std::int16_t msgPos) {
  std::u16string_view speaker;
  std::string_view background = R"(.\back\back01.jpg)";
  std::vector<SpriteRef> sprites;
  const BgmAction* lastMusic = nullptr;
  for (std::int16_t i = kFirstStagedIndex; i <= std::min(msgPos, kLastStagedIndex); ++i) {
    const StageEntry* entry = LookupStage(i);
    if (!entry) continue;
    if (!entry->bgmActions.empty()) lastMusic = &entry->bgmActions.back();
    if (entry->speaker) speaker = *entry->speaker;
    if (entry->background) {
      background = *entry->background;
      sprites.clear();
    }
    if (entry->sprite) sprites.push_back(*entry->sprite);
  }
  if (!lastMusic) {
    window_.playOpeningMusic();
  } else if (lastMusic->kind == BgmActionKind::StopBgm) {
    StopBgm();
  } else {
    PlayBgmOnce(lastMusic->file);
  }
  SetSpeaker(speaker);
  SetBackground(background);
  for (const SpriteRef& sprite : sprites) Composite(sprite.code, sprite.pose);
}

void Stage::SetSpeaker(std::u16string_view text) { window_.host.SetCaption(window_.lbeName, text); }

void Stage::SetBackground(std::string_view file) {
  // Read from disk every time: a failure here is fatal and propagates.
  window_.host.surface().SetPicture(window_.host.LoadPicture(file));
}

const platform::MaskRuns& Stage::RunsFor(const platform::BitmapView& mask, const platform::BitmapView& pose) {
  // The holders' bitmaps never change: each pair is looked through once.
  const auto key = std::pair{&mask, &pose};
  auto it = runs_.find(key);
  if (it == runs_.end() || !it->second.Matches(mask, pose)) {
    it = runs_.insert_or_assign(key, platform::MaskRuns(mask, pose)).first;
  }
  return it->second;
}

void Stage::Composite(std::string_view code, int pose) {
  const SpritePlacement* placement = PlacementFor(code);
  if (!placement) return;
  const platform::BitmapView* mask = window_.holder(placement->mask);
  const platform::BitmapView* picture = window_.holder(PoseHolderName(code, pose));
  // A transfer from a holder that does not exist fails, and its result is not looked at.
  platform::Surface& surface = window_.host.surface();
  if (mask && picture) {
    // Both transfers in one pass over the rectangle, with the same result.
    surface.MaskedBlt(placement->x, placement->y, placement->width, placement->height, *mask, *picture,
                      RunsFor(*mask, *picture));
    return;
  }
  if (mask) {
    surface.BitBlt(placement->x, placement->y, placement->width, placement->height, *mask,
                   platform::RasterOp::SrcErase);
  }
  if (picture) {
    surface.BitBlt(placement->x, placement->y, placement->width, placement->height, *picture,
                   platform::RasterOp::SrcInvert);
  }
}

void Stage::DrawSprite(std::string_view code, int pose) {
  Composite(code, pose);
  window_.host.Refresh();
}

void Stage::StopBgm() {
  music::PlayBgm(window_.host.media(), "");
  window_.host.SetTimerEnabled(window_.timBgmcheck, false);
}

void Stage::PlayBgmOnce(std::string_view file) {
  music::bgmNoLoop = 1;
  music::PlayBgm(window_.host.media(), file);
  window_.host.SetTimerEnabled(window_.timBgmcheck, true);
}

}  // namespace velmora::stage
