// The history drawn over the whole picture, above the labels: a dark
// translucent panel with the lines read so far, each under its speaker's
// name, wrapped as the message label wraps, the newest at the bottom.
//
// The panel darkens the picture and is scaled with it; the lines are laid out
// on the picture but drawn on the screen itself, in the font at the screen's
// size. A notch then moves only text over a darkened picture that is already
// scaled: where scaling the panel again at every notch cost twice what typing
// the whole scenario costs, moving it costs a copy and the glyphs' own pixels.
// Only the entries in view are rendered, each once while it stays in view.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/rect.h"
#include "platform/sdl/label_cache.h"
#include "platform/sdl/screen_fit.h"

namespace velmora::platform {

class BacklogLayer {
 public:
  explicit BacklogLayer(LabelCache& labels) : labels_(labels) {}

  void Show(LabelId layoutOf, std::span<const BacklogEntry> entries);
  void Hide();

  bool Shown() const { return shown_; }
  bool Pending() const { return pending_; }
  // Renders what came into view, for the screen `fit` places the picture on,
  // and drops what left it. Opening and closing change the whole picture,
  // added to `pictureTouched`; a move changes only the screen where lines
  // were or are, added to `screenTouched`.
  void Update(const ScreenFit& fit, std::vector<Rect>& pictureTouched, std::vector<Rect>& screenTouched);
  // The panel over `area` of `picture`, the RGB888 surface `renderer` draws
  // on; what the renderer holds lands first.
  void Darken(SDL_Renderer* renderer, SDL_Surface* picture, const Rect& area) const;
  // The lines in view over `area` of a screen of 0x00RRGGBB words, `pitch`
  // words a row, that holds the darkened picture as `fit` scales it there.
  void DrawLines(std::uint32_t* screen, int pitch, const Rect& area) const;
  // The screen is gone, or another: every line renders again.
  void DropRenderings();

  // How many lines of text the history has rendered, for benchmarks.
  int linesRendered() const { return linesRendered_; }

 private:
  // A line as the font draws it: its coverage, a byte a pixel, each row
  // padded with nothing to a whole number of eight-pixel chunks, and the
  // chunks that hold ink, so that what is drawn is only those, with neither
  // a test of each pixel nor a branch the processor could not foresee.
  struct Glyphs {
    static constexpr int kChunk = 8;
    int width = 0, height = 0, stride = 0;
    std::vector<std::uint8_t> alpha;
    std::vector<std::uint32_t> rowChunks;  // row y's inked chunks are chunks[rowChunks[y]] up to rowChunks[y + 1]
    std::vector<std::uint16_t> chunks;     // each chunk's first column
  };
  struct Line {
    std::string utf8;
    bool name = false;
    std::optional<Glyphs> glyphs;  // while in view
    Rect where{};                  // on the screen, while in view
  };
  struct Entry {
    std::u16string speaker, text;
    std::vector<Line> lines;  // once laid out; the name first, if any
    bool rendered = false;
  };

  void Lay(Entry& entry, const LabelCache::TextStyle& style, int lineSkip);
  void Render(Entry& entry, TTF_Font* screenFont);
  static void Drop(Entry& entry);

  LabelCache& labels_;
  LabelId layoutOf_ = -1;
  bool shown_ = false;
  bool pending_ = false;
  std::vector<Entry> entries_;                   // those shown, then any shown before past them
  std::size_t count_ = 0;                        // how many are shown
  std::size_t firstInView_ = 0;                  // entries from here to the last are drawn
  std::optional<Rect> placed_;                   // where the picture lay on the screen the lines were rendered for
  std::optional<std::vector<Rect>> drawnLines_;  // on the screen, every line drawn, while drawn
  int linesRendered_ = 0;
};

}  // namespace velmora::platform
