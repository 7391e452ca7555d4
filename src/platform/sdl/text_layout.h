// Breaking a label's caption into lines: break opportunities from Unicode's
// line-breaking rules (Japanese included), a greedy fill to the label's width,
// and the text cut at the label's bottom edge. Pure apart from libunibreak's
// tables, so tests can check the rules with a made-up measure.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {

// Whether a line may end after a byte of UTF-8 text.
enum class BreakAfter : std::uint8_t { No, Allowed, Mandatory };

// One entry per byte of `utf8`; bytes inside a character are No.
std::vector<BreakAfter> LineBreakOpportunities(std::string_view utf8);

struct TextBox {
  int width = 0;
  int height = 0;
  int lineSkip = 0;    // from the top of one line to the top of the next
  int lineHeight = 0;  // a line must fit wholly inside the box to be drawn
};

using MeasureText = std::function<int(std::string_view utf8)>;

// The lines to draw, top to bottom, without their trailing spaces and line
// ends. A run with no break opportunity that is wider than the box is split
// between characters.
std::vector<std::string> WrapText(std::string_view utf8, std::span<const BreakAfter> breaks, const TextBox& box,
                                  const MeasureText& measure);

inline std::vector<std::string> LayoutText(std::string_view utf8, const TextBox& box, const MeasureText& measure) {
  return WrapText(utf8, LineBreakOpportunities(utf8), box, measure);
}

// UTF-16 captions to the UTF-8 the font renderer takes; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace velmora::platform
