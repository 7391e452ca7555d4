// The stage update: brings the speaker name, background, sprite and music into
// line with the current line index after every advance and skip tick.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host.h"
#include "platform/surface.h"
#include "stage/stage_table.h"

namespace velmora::stage {

struct SpritePlacement {
  std::string_view code;
  std::string_view mask;
  int x;
  int y;
  int width;
  int height;
};

// Every pose of a character goes through that character's mask into the same rectangle.
constexpr std::array<SpritePlacement, 5> spritePlacement{{
    // code  mask        X    Y   width height
    {"Ma", "picMa_m", 150, 75, 425, 421},
    {"Ko", "picKo_m", 150, 75, 425, 421},
    {"Sa", "picSa_M", 150, 75, 425, 421},
    {"Tu", "picTu_M", 150, 60, 425, 421},
    {"Ao", "picAo_M", 150, 60, 457, 421},
}};

const SpritePlacement* PlacementFor(std::string_view code);

// "pic" + code + "_" + two-digit pose: "picMa_03".
std::string PoseHolderName(std::string_view code, int pose);

// The speaker name shown at each line index from 0 to `count` - 1, as a
// reader who read from the first line sees it.
std::vector<std::u16string_view> SpeakersUpTo(std::int16_t count);

// What the window lends the stage: its controls, its message window drawing
// and its picture holders.
struct StageWindow {
  platform::Host& host;
  platform::LabelId lbeName;
  platform::TimerId timBgmcheck;
  std::function<void()> drawMessageWindow;
  std::function<const platform::BitmapView*(std::string_view holderName)> holder;
  // Start-up's music, the opening piece left to loop: what a rebuild before
  // the first music change starts again.
  std::function<void()> playOpeningMusic;
};

class Stage {
 public:
  explicit Stage(StageWindow window) : window_(std::move(window)) {}

  void UpdateStage(std::int16_t msgPos);

  // Sets the stage up as a reader who read from the first line to `msgPos`
  // would see it, drawing the surface once: the speaker, the last background
  // with the sprites drawn on it since, and the music that was started last.
  void RebuildTo(std::int16_t msgPos);

  void SetSpeaker(std::u16string_view text);
  void SetBackground(std::string_view file);
  void DrawSprite(std::string_view code, int pose);
  void StopBgm();
  void PlayBgmOnce(std::string_view file);

 private:
  void Composite(std::string_view code, int pose);
  const platform::MaskRuns& RunsFor(const platform::BitmapView& mask, const platform::BitmapView& pose);

  StageWindow window_;
  std::map<std::pair<const platform::BitmapView*, const platform::BitmapView*>, platform::MaskRuns> runs_;
};

}  // namespace velmora::stage
