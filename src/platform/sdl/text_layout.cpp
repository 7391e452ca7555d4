#include "platform/sdl/text_layout.h"

#include <linebreak.h>

#include <algorithm>
#include <mutex>

namespace velmora::platform {

namespace {

enum class KeptOff : std::uint8_t { LineStart, LineEnd };

struct KinsokuRow {
  std::u32string_view characters;
  KeptOff keptOff;
};

// The strict Japanese line-breaking rules, over and above Unicode's: as
// libunibreak applies those, a line may begin with a small kana or the
// prolonged sound mark, which a Japanese reader takes for a fault. Every rule
// is here, those Unicode already has included, so this is the one place that
// says what a line may not begin or end with.
constexpr KinsokuRow kKinsoku[] = {
    // small kana
    {U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿｧｨｩｪｫｬｭｮｯ", KeptOff::LineStart},
    // prolonged sound marks
    {U"ーｰ", KeptOff::LineStart},
    // iteration marks
    {U"ヽヾゝゞ々〻", KeptOff::LineStart},
    // closing brackets and quotes
    {U"」』）］｝〕〉》】〙〗｠｣’”)]}»", KeptOff::LineStart},
    // hyphens and wave dashes
    {U"‐゠–〜～", KeptOff::LineStart},
    // question and exclamation marks
    {U"？！‼⁇⁈⁉?!", KeptOff::LineStart},
    // middle dots and colons
    {U"・･：；:;", KeptOff::LineStart},
    // full stops
    {U"。．｡.", KeptOff::LineStart},
    // commas
    {U"、，､,", KeptOff::LineStart},
    // leaders
    {U"…‥", KeptOff::LineStart},
    // opening brackets and quotes
    {U"「『（［｛〔〈《【〘〖｟｢‘“([{«", KeptOff::LineEnd},
};

bool IsKeptOff(char32_t c, KeptOff where) {
  return std::any_of(std::begin(kKinsoku), std::end(kKinsoku), [&](const KinsokuRow& row) {
    return row.keptOff == where && row.characters.find(c) != std::u32string_view::npos;
  });
}

constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";

// The length of the blank at `pos` (a space, a tab or an ideographic space), 0 if none.
std::size_t BlankAt(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return 0;
  if (text[pos] == ' ' || text[pos] == '\t') return 1;
  return text.substr(pos, kIdeographicSpace.size()) == kIdeographicSpace ? kIdeographicSpace.size() : 0;
}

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

std::size_t NextCodePoint(std::string_view text, std::size_t pos) {
  ++pos;
  while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
  return pos;
}

// The code point in [pos, end); malformed text gives something that no rule names.
char32_t DecodeAt(std::string_view text, std::size_t pos, std::size_t end) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const std::size_t length = end - pos;
  char32_t c = byte(pos);
  if (length == 1) return c;
  c &= length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07;
  for (std::size_t i = pos + 1; i < end; ++i) c = (c << 6) | (byte(i) & 0x3F);
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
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

// The length of the well-formed UTF-8 sequence at `pos`, 0 if there is none.
std::size_t SequenceAt(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
  const unsigned lead = byte(pos);
  const std::size_t length = lead < 0x80   ? 1
                             : lead < 0xC2 ? 0
                             : lead < 0xE0 ? 2
                             : lead < 0xF0 ? 3
                             : lead < 0xF5 ? 4
                                           : 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) return 0;
  }
  if (length < 3) return length;
  const char32_t c = DecodeAt(text, pos, pos + length);
  const bool overlong = c < (length == 3 ? 0x800u : 0x10000u);
  return overlong || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF ? 0 : length;
}

// libunibreak reads U+FFFF as the end of the text and fails an assertion on
// it, as on a malformed sequence: it is given a copy of the same length with
// U+FFFD for the one and '?' for each byte of the other.
std::string ForLibunibreak(std::string_view utf8) {
  std::string copy(utf8);
  for (std::size_t pos = 0; pos < copy.size();) {
    const std::size_t length = SequenceAt(copy, pos);
    if (length == 0) {
      copy[pos++] = '?';
      continue;
    }
    if (length == 3 && DecodeAt(copy, pos, pos + 3) == 0xFFFF) copy.replace(pos, 3, "\xEF\xBF\xBD");
    pos += length;
  }
  return copy;
}

}  // namespace

std::vector<BreakAfter> UnicodeLineBreaks(std::string_view utf8) {
  static std::once_flag initialised;
  std::call_once(initialised, init_linebreak);
  const std::string text = ForLibunibreak(utf8);
  std::vector<char> raw(text.size());
  set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(text.data()), text.size(), "ja", raw.data());
  std::vector<BreakAfter> breaks(utf8.size(), BreakAfter::No);
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == LINEBREAK_MUSTBREAK) breaks[i] = BreakAfter::Mandatory;
    if (raw[i] == LINEBREAK_ALLOWBREAK) breaks[i] = BreakAfter::Allowed;
  }
  return breaks;
}

std::vector<BreakAfter> LineBreakOpportunities(std::string_view utf8) {
  std::vector<BreakAfter> breaks = UnicodeLineBreaks(utf8);
  char32_t before = 0;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t next = NextCodePoint(utf8, pos);
    const char32_t c = DecodeAt(utf8, pos, next);
    if (pos > 0 && breaks[pos - 1] == BreakAfter::Allowed &&
        (IsKeptOff(c, KeptOff::LineStart) || IsKeptOff(before, KeptOff::LineEnd))) {
      breaks[pos - 1] = BreakAfter::No;
    }
    before = c;
    pos = next;
  }
  return breaks;
}

int LinesShown(const TextBox& box) {
  if (box.lineHeight <= 0 || box.lineSkip <= 0 || box.height < box.lineHeight) return 0;
  return (box.height - box.lineHeight) / box.lineSkip + 1;
}

std::vector<std::string> WrapText(std::string_view text, std::span<const BreakAfter> breaks, const TextBox& box,
                                  const MeasureText& measure, BlankRuns blanks) {
  std::vector<std::string> lines;
  for (const LineSpan& span : WrapSpans(text, breaks, box, measure, blanks)) {
    lines.emplace_back(TrimLineEnd(text.substr(span.begin, span.end - span.begin)));
  }
  return lines;
}

std::vector<LineSpan> TypedSpans(std::string_view whole, const TextBox& box, const MeasureText& measure) {
  return WrapSpans(whole, LineBreakOpportunities(whole), box, measure, BlankRuns::CarryBlanks);
}

std::vector<std::string> TypedLines(std::string_view whole, std::span<const LineSpan> spans, std::size_t shown) {
  shown = std::min(shown, whole.size());
  std::vector<std::string> lines;
  for (const LineSpan& span : spans) {
    if (span.begin >= shown && !lines.empty()) break;
    lines.emplace_back(TrimLineEnd(whole.substr(span.begin, std::min(span.end, shown) - std::min(span.begin, shown))));
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::string TypedWholeLine(std::string_view whole, const LineSpan& span) {
  const std::size_t begin = std::min(span.begin, whole.size());
  return std::string(TrimLineEnd(whole.substr(begin, std::min(span.end, whole.size()) - begin)));
}

std::vector<CharacterEnd> Characters(std::string_view utf8) {
  std::vector<CharacterEnd> characters;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t next = NextCodePoint(utf8, pos);
    characters.push_back(CharacterEnd{next, DecodeAt(utf8, pos, next)});
    pos = next;
  }
  return characters;
}

std::vector<std::string> LayoutTyped(std::string_view whole, std::size_t shown, const TextBox& box,
                                     const MeasureText& measure) {
  return TypedLines(whole, TypedSpans(whole, box, measure), shown);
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

  std::size_t start = 0;    // first byte of the line being filled
  std::size_t lastFit = 0;  // end of the longest fitting piece that ends at a break, 0 if none
  bool wrapped = false;     // the line starts where a wrap cut the text, not at its start or a line end
  std::size_t i = 0;
  while (i < text.size()) {
    const bool end = i + 1 == text.size();
    const BreakAfter kind = end ? BreakAfter::Mandatory : breaks[i];
    if (kind == BreakAfter::No) {
      ++i;
      continue;
    }
    if (fits(start, i + 1)) {
      if (kind == BreakAfter::Mandatory) {
        if (!commit(start, i + 1)) return lines;
        start = i + 1;
        lastFit = 0;
        wrapped = false;
      } else {
        lastFit = i + 1;
      }
      ++i;
      continue;
    }
    std::size_t cut = blanks == BlankRuns::CarryBlanks ? BreakInBlankRun(text, breaks, start, wrapped, i + 1, fits) : 0;
    if (cut == 0) cut = lastFit;
    if (cut == 0) {
      // Nowhere to break: take as many characters as fit, at least one.
      cut = NextCodePoint(text, start);
      for (std::size_t next = NextCodePoint(text, cut); cut < i + 1 && next <= i + 1 && fits(start, next);
           next = NextCodePoint(text, next)) {
        cut = next;
      }
    }
    if (!commit(start, cut)) return lines;
    // The text from the cut on is weighed again against the new line.
    start = i = cut;
    lastFit = 0;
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

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;
    }
    AppendUtf8(out, c);
  }
  return out;
}

}  // namespace velmora::platform
