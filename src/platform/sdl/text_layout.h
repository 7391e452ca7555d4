// Breaking a label's caption into lines: break opportunities from Unicode's
// line-breaking rules narrowed by the strict Japanese line-start and line-end
// prohibitions, a greedy fill to the label's width, and the text cut at the
// label's bottom edge. Pure apart from libunibreak's tables, so tests can
// check the rules with a made-up measure.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {

// Whether a line may end after a byte of UTF-8 text.
enum class BreakAfter : std::uint8_t { No, Allowed, Mandatory };

// Unicode's rules alone, as libunibreak gives them: one entry per byte of
// `utf8`; bytes inside a character are No.
std::vector<BreakAfter> UnicodeLineBreaks(std::string_view utf8);

// What a label breaks at: Unicode's opportunities less those that would begin
// a line with a small kana, a prolonged sound mark, a closing mark or a stop,
// or end one with an opening mark.
std::vector<BreakAfter> LineBreakOpportunities(std::string_view utf8);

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
// ends. A run with no break opportunity that is wider than the box is split
// between characters.
std::vector<std::string> WrapText(std::string_view utf8, std::span<const BreakAfter> breaks, const TextBox& box,
                                  const MeasureText& measure, BlankRuns blanks = BlankRuns::CarryBlanks);

// Where each of those lines lies in the text: [begin, end), its trailing
// blanks and line end included.
struct LineSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
};
std::vector<LineSpan> WrapSpans(std::string_view utf8, std::span<const BreakAfter> breaks, const TextBox& box,
                                const MeasureText& measure, BlankRuns blanks = BlankRuns::CarryBlanks);

// The lines of the first `shown` bytes of `whole`, laid out as `whole` will
// stand: what the typewriter has shown stays where it first appeared as the
// rest comes, rather than moving when a later character changes the breaks.
std::vector<std::string> LayoutTyped(std::string_view whole, std::size_t shown, const TextBox& box,
                                     const MeasureText& measure);
// The same in two steps, for a typewriter that shows more of one text at every
// tick: where `whole`'s lines lie, found once, and the lines of its first
// `shown` bytes.
std::vector<LineSpan> TypedSpans(std::string_view whole, const TextBox& box, const MeasureText& measure);
std::vector<std::string> TypedLines(std::string_view whole, std::span<const LineSpan> spans, std::size_t shown);
// The line at `span` as it will stand once typed whole: what each of the
// typed lines above is the start of.
std::string TypedWholeLine(std::string_view whole, const LineSpan& span);

// The characters of UTF-8 text, each with the offset just past it.
struct CharacterEnd {
  std::size_t end = 0;
  char32_t c = 0;
};
std::vector<CharacterEnd> Characters(std::string_view utf8);

inline std::vector<std::string> LayoutText(std::string_view utf8, const TextBox& box, const MeasureText& measure) {
  return WrapText(utf8, LineBreakOpportunities(utf8), box, measure);
}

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

// UTF-16 captions to the UTF-8 the font renderer takes; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace velmora::platform
