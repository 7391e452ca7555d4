// Filling a label's lines: a greedy fill to the label's width at the break
// opportunities, blanks carried where they place a caption, the text cut at
// the label's bottom edge, and a one-word caption set smaller to show whole.
// Pure C++ over a measure the caller gives, so tests can check the rules with
// a made-up one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/line_breaks.h"

namespace velmora::platform {

struct TextBox {
  int width = 0;
  int height = 0;
  int lineSkip = 0;    // from the top of one line to the top of the next
  int lineHeight = 0;  // a line must fit wholly inside the box to be drawn
  bool operator==(const TextBox&) const = default;
};

// How many whole lines the box shows.
int LinesShown(const TextBox& box);

using MeasureText = std::function<int(std::string_view utf8)>;

// What a line that overflows after a run of blanks (spaces, ideographic
// spaces) breaks at. CarryBlanks breaks inside the run where the text after it
// then fits whole on the next line, so the blanks carried over still place
// it; AtRunEnd keeps every blank on the line that ends, as Unicode's rules do.
enum class BlankRuns : std::uint8_t { CarryBlanks, AtRunEnd };

// The lines to draw, top to bottom, without their trailing blanks and line
// ends, broken at the label's own opportunities or at those given. A run with
// no break opportunity that is wider than the box is split between characters.
std::vector<std::string> WrapLines(std::string_view utf8, const TextBox& box, const MeasureText& measure);
std::vector<std::string> WrapLines(std::string_view utf8, std::span<const BreakAfter> breaks, const TextBox& box,
                                   const MeasureText& measure, BlankRuns blanks = BlankRuns::CarryBlanks);

// Where each of those lines lies in the text: [begin, end), its trailing
// blanks and line end included.
struct LineSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
};
std::vector<LineSpan> WrapSpans(std::string_view utf8, std::span<const BreakAfter> breaks, const TextBox& box,
                                const MeasureText& measure, BlankRuns blanks = BlankRuns::CarryBlanks);

// A line without the blanks and line end that close it: they take no room.
std::string_view TrimLineEnd(std::string_view line);

// The width of `utf8` set at a font size in pixels.
using MeasureAtSize = std::function<int(int pixelSize, std::string_view utf8)>;

// A caption set smaller than its label's font so that it shows whole.
struct SmallerCaption {
  std::string line;   // the caption on its one line
  int pixelSize = 0;  // the size to set it at
  int width = 0;      // the width to draw it at: narrower than its own at that size when even that is too wide
};

constexpr int kSmallestCaptionPixels = 18;

// A label that shows one line shows a caption too wide for it on that line all
// the same: at the largest size from `pixelSize` down to 18 pixels at which it
// fits, or at 18 pixels narrowed to the label's width. Nothing for a caption
// that fits as it is, one with a line end, or a label of several lines.
std::optional<SmallerCaption> FitOnOneLine(std::string_view utf8, const TextBox& box, int pixelSize,
                                           const MeasureAtSize& measure);

}  // namespace velmora::platform
