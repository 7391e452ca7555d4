// Every speaker name drawn by the real label cache in the face the program
// finds: its ink stays inside the name frame, clear of the frame's right line.
#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/window_description.h"
#include "platform/sdl/label_cache.h"
#include "platform/sdl/sdl_ptr.h"
#include "stage/stage_table.h"

namespace velmora::platform {
namespace {

struct Ink {
  int left = kScreenWidth, right = -1, pixels = 0;
};

// Draws `caption` in lbeName onto a black picture and finds its ink.
class NameLabel {
 public:
  NameLabel() {
    const app::LabelRow& row = app::kLabels[0];
    id_ = labels_.Add(LabelDesc{std::string(row.name), u"", row.rect,
                                FontSpec{std::string(app::kLabelFace), row.fontPx, row.bold}, row.textWidth});
  }
  ~NameLabel() { labels_.ReleaseFonts(); }

  Ink Draw(std::u16string_view caption) {
    labels_.SetCaption(id_, caption);
    std::vector<SDL_Rect> touched;
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    labels_.RenderChanged(renderer_.get(), touched);
    const SDL_Rect whole{0, 0, kScreenWidth, kScreenHeight};
    labels_.Draw(renderer_.get(), whole);
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    SDL_RenderFlush(renderer_.get());
    Ink ink;
    for (int y = 0; y < kScreenHeight; ++y) {
      const auto* row = static_cast<const Uint32*>(picture_->pixels) + y * (picture_->pitch / 4);
      for (int x = 0; x < kScreenWidth; ++x) {
        if ((row[x] & 0xFFFFFF) == 0) continue;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ++ink.pixels;
      }
    }
    return ink;
  }

 private:
  SdlSurfacePtr picture_{SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_RGB888)};
  struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  };
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_{SDL_CreateSoftwareRenderer(picture_.get())};
  LabelCache labels_;
  LabelId id_ = -1;
};

TEST(NameInk, EveryNameKeepsItsInkInsideTheNameFrame) {
  std::set<std::u16string> names{u"Wilhelmina", u"Maximiliane"};  // wider than any the story has yet
  for (const stage::StageRow& row : stage::StageRows()) {
    if (row.entry.speaker && !row.entry.speaker->empty()) names.emplace(*row.entry.speaker);
  }
  NameLabel label;
  const Ink reference = label.Draw(u"Il");
  for (const std::u16string& name : names) {
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    const Ink ink = label.Draw(name);
    ASSERT_GT(ink.pixels, reference.pixels);  // drawn, not cut away
    EXPECT_GE(ink.left, 48);
    EXPECT_LE(ink.right, 117);  // the frame's right line is at 119
  }
}

}  // namespace
}  // namespace velmora::platform
