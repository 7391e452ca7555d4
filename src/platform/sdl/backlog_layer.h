// The history drawn over the whole picture, above the labels: a dark
// translucent panel with the lines read so far, each under its speaker's
// name, wrapped as the message label wraps, the newest at the bottom. Only
// the entries in view are rendered, each once while it stays in view.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/sdl/label_cache.h"
#include "platform/sdl/sdl_ptr.h"

namespace velmora::platform {

class BacklogLayer {
 public:
  explicit BacklogLayer(LabelCache& labels) : labels_(labels) {}

  void Show(LabelId layoutOf, std::span<const BacklogEntry> entries);
  void Hide();

  bool Pending() const { return pending_; }
  // Renders what came into view and drops what left it. Opening and closing
  // change the whole picture; a move only where lines were or are.
  void Update(SDL_Renderer* renderer, std::vector<SDL_Rect>& touched);
  // Draws on `picture`, the RGB888 surface `renderer` draws on.
  void Draw(SDL_Renderer* renderer, SDL_Surface* picture, const SDL_Rect& area) const;
  // The renderer has gone with every texture made on it.
  void DropRenderings();

  // How many lines of text the history has rendered, for benchmarks.
  int linesRendered() const { return linesRendered_; }

 private:
  struct Line {
    std::string utf8;
    bool name = false;
    TexturePtr texture;  // while in view
    SDL_Rect where{};    // in the picture, while in view
  };
  struct Entry {
    std::u16string speaker, text;
    std::vector<Line> lines;  // once laid out; the name first, if any
    bool rendered = false;
  };

  void Lay(Entry& entry, const LabelCache::TextStyle& style, int lineSkip);
  void Render(SDL_Renderer* renderer, Entry& entry, const LabelCache::TextStyle& style);
  static void Drop(Entry& entry);

  LabelCache& labels_;
  LabelId layoutOf_ = -1;
  bool shown_ = false;
  bool pending_ = false;
  std::vector<Entry> entries_;
  std::size_t firstInView_ = 0;         // entries from here to the last are drawn
  std::optional<SDL_Rect> drawnLines_;  // around every line drawn, while drawn
  int linesRendered_ = 0;
};

}  // namespace velmora::platform
