#include "platform/sdl/text_wrap.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/utf.h"

namespace velmora::platform {

namespace {

constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";

// The length of the blank at `pos` (a space, a tab or an ideographic space), 0 if none.
std::size_t BlankAt(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return 0;
  if (text[pos] == ' ' || text[pos] == '\t') return 1;
  return text.substr(pos, kIdeographicSpace.size()) == kIdeographicSpace ? kIdeographicSpace.size() : 0;
}

// A caption placed by blanks (a closing caption set in by a row of spaces)
// reads as broken when a break between two of its characters splits it. Where
// the line [start, overflow) runs over after a run of blanks, and the text
// after the run up to the next blank fits on a line of its own, this is the
// earliest place inside the run, or at its end, that leaves it whole on the
// next line with as many of the blanks before it as still fit; 0 where there
// is none. Blanks that a wrap has put at the start of the line (`wrapped`)
// place nothing and are left alone.
std::size_t BreakInBlankRun(std::string_view text, std::span<const BreakAfter> breaks, std::size_t start, bool wrapped,
                            std::size_t overflow, const std::function<bool(std::size_t, std::size_t)>& fits) {
  std::size_t runStart = 0;
  std::size_t runEnd = 0;  // the last run of blanks on the line, none while 0
  for (std::size_t pos = start; pos < overflow;) {
    if (const std::size_t blank = BlankAt(text, pos)) {
      if (runEnd != pos) runStart = pos;
      pos += blank;
      runEnd = pos;
    } else {
      pos = NextCodePoint(text, pos);
    }
  }
  if (runEnd == 0 || runEnd >= overflow || (wrapped && runStart == start)) return 0;
  std::size_t wordEnd = runEnd;
  while (wordEnd < text.size() && BlankAt(text, wordEnd) == 0 && text[wordEnd] != '\n' && text[wordEnd] != '\r') {
    wordEnd = NextCodePoint(text, wordEnd);
  }
  for (std::size_t cut = runStart; cut < runEnd;) {
    cut += BlankAt(text, cut);
    const bool allowed = cut < runEnd || breaks[cut - 1] != BreakAfter::No;
    if (allowed && fits(cut, wordEnd)) return cut;
  }
  return 0;
}

}  // namespace

// Blanks and line ends at a line's end take no room and are not drawn.
std::string_view TrimLineEnd(std::string_view line) {
  for (;;) {
    if (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r' || line.back() == '\n')) {
      line.remove_suffix(1);
    } else if (line.ends_with(kIdeographicSpace)) {
      line.remove_suffix(kIdeographicSpace.size());
    } else {
      return line;
    }
  }
}

int LinesShown(const TextBox& box) {
  if (box.lineHeight <= 0 || box.lineSkip <= 0 || box.height < box.lineHeight) return 0;
  return (box.height - box.lineHeight) / box.lineSkip + 1;
}

std::vector<std::string> WrapLines(std::string_view utf8, std::span<const BreakAfter> breaks, const TextBox& box,
                                   const MeasureText& measure, BlankRuns blanks) {
  std::vector<std::string> lines;
  for (const LineSpan& span : WrapSpans(utf8, breaks, box, measure, blanks)) {
    lines.emplace_back(TrimLineEnd(utf8.substr(span.begin, span.end - span.begin)));
  }
  return lines;
}

std::vector<std::string> WrapLines(std::string_view utf8, const TextBox& box, const MeasureText& measure) {
  return WrapLines(utf8, LineBreakOpportunities(utf8), box, measure);
}

std::vector<LineSpan> WrapSpans(std::string_view text, std::span<const BreakAfter> breaks, const TextBox& box,
                                const MeasureText& measure, BlankRuns blanks) {
  std::vector<LineSpan> lines;
  const std::size_t maxLines = static_cast<std::size_t>(LinesShown(box));
  if (maxLines == 0) return lines;
  auto fits = [&](std::size_t from, std::size_t to) {
    return measure(TrimLineEnd(text.substr(from, to - from))) <= box.width;
  };
  auto commit = [&](std::size_t from, std::size_t to) {
    lines.push_back(LineSpan{from, to});
    return lines.size() < maxLines;
  };

  std::size_t start = 0;          // first byte of the line being filled
  bool wrapped = false;           // the line starts where a wrap cut the text, not at its start or a line end
  std::vector<std::size_t> ends;  // where pieces of the line being filled may end
  while (start < text.size()) {
    ends.clear();
    for (std::size_t p = start; p < text.size(); ++p) {
      const BreakAfter k = p + 1 == text.size() ? BreakAfter::Mandatory : breaks[p];
      if (k == BreakAfter::No) continue;
      ends.push_back(p + 1);
      if (k == BreakAfter::Mandatory) break;
    }
    // A piece is never narrower than a piece it begins, so the first of the
    // line's breaks, up to its mandatory end, at which it no longer fits is
    // found by halving rather than by weighing each in turn: a Japanese line
    // may break after every character, and each weighing shapes the whole
    // piece again. Most often the rest up to the line end fits whole.
    std::size_t fitting = 0, beyond = ends.size() - 1;
    if (fits(start, ends.back())) fitting = ends.size();
    while (fitting < beyond) {
      const std::size_t mid = fitting + (beyond - fitting) / 2;
      if (fits(start, ends[mid])) {
        fitting = mid + 1;
      } else {
        beyond = mid;
      }
    }
    if (fitting == ends.size()) {
      if (!commit(start, ends.back())) return lines;
      start = ends.back();
      wrapped = false;
      continue;
    }
    const std::size_t over = ends[fitting];  // the end of the first piece that does not fit
    std::size_t cut = blanks == BlankRuns::CarryBlanks ? BreakInBlankRun(text, breaks, start, wrapped, over, fits) : 0;
    if (cut == 0 && fitting > 0) cut = ends[fitting - 1];
    if (cut == 0) {
      // Nowhere to break: take as many characters as fit, at least one.
      cut = NextCodePoint(text, start);
      for (std::size_t next = NextCodePoint(text, cut); cut < over && next <= over && fits(start, next);
           next = NextCodePoint(text, next)) {
        cut = next;
      }
    }
    if (!commit(start, cut)) return lines;
    // The text from the cut on is weighed again against the new line.
    start = cut;
    wrapped = true;
  }
  return lines;
}

std::optional<SmallerCaption> FitOnOneLine(std::string_view utf8, const TextBox& box, int pixelSize,
                                           const MeasureAtSize& measure) {
  const std::string_view text = TrimLineEnd(utf8);
  // A caption of several words, or of several lines, wraps as ever; one word
  // has nowhere to wrap but inside itself, where it would be cut in half.
  if (LinesShown(box) != 1 || text.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
  for (std::size_t pos = 0; pos < text.size(); pos = NextCodePoint(text, pos)) {
    if (BlankAt(text, pos) != 0) return std::nullopt;
  }
  if (text.empty() || measure(pixelSize, text) <= box.width) return std::nullopt;
  for (int size = pixelSize - 1; size >= kSmallestCaptionPixels; --size) {
    if (const int width = measure(size, text); width <= box.width)
      return SmallerCaption{std::string(text), size, width};
  }
  return SmallerCaption{std::string(text), std::min(pixelSize, kSmallestCaptionPixels), box.width};
}

}  // namespace velmora::platform
