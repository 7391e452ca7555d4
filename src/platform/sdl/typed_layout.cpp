#include "platform/sdl/typed_layout.h"

#include <algorithm>
#include <utility>

namespace velmora::platform {

TypedLayout::TypedLayout(std::string whole, const TextBox& box, const MeasureText& measure)
    : whole_(std::move(whole)), box_(box) {
  spans_ = WrapSpans(whole_, LineBreakOpportunities(whole_), box_, measure, BlankRuns::CarryBlanks);
  for (const LineSpan& span : spans_) {
    const std::size_t begin = std::min(span.begin, whole_.size());
    wholeLines_.emplace_back(
        TrimLineEnd(std::string_view(whole_).substr(begin, std::min(span.end, whole_.size()) - begin)));
  }
}

std::vector<std::string> TypedLayout::LinesTyped(std::size_t shown) const {
  shown = std::min(shown, whole_.size());
  const std::string_view whole = whole_;
  std::vector<std::string> lines;
  for (const LineSpan& span : spans_) {
    if (span.begin >= shown && !lines.empty()) break;
    lines.emplace_back(TrimLineEnd(whole.substr(span.begin, std::min(span.end, shown) - std::min(span.begin, shown))));
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace velmora::platform
