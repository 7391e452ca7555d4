#include "platform/sdl/text_layout.h"

#include <linebreak.h>

#include <algorithm>
#include <mutex>

namespace velmora::platform {

namespace {

std::string_view TrimLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r' || line.back() == '\n')) {
    line.remove_suffix(1);
  }
  return line;
}

std::size_t NextCodePoint(std::string_view text, std::size_t pos) {
  ++pos;
  while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
  return pos;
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

}  // namespace

std::vector<BreakAfter> LineBreakOpportunities(std::string_view utf8) {
  static std::once_flag initialised;
  std::call_once(initialised, init_linebreak);
  std::vector<char> raw(utf8.size());
  set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(utf8.data()), utf8.size(), "ja", raw.data());
  std::vector<BreakAfter> breaks(utf8.size(), BreakAfter::No);
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == LINEBREAK_MUSTBREAK) breaks[i] = BreakAfter::Mandatory;
    if (raw[i] == LINEBREAK_ALLOWBREAK) breaks[i] = BreakAfter::Allowed;
  }
  return breaks;
}

std::vector<std::string> WrapText(std::string_view text, std::span<const BreakAfter> breaks, const TextBox& box,
                                  const MeasureText& measure) {
  std::vector<std::string> lines;
  if (box.lineHeight <= 0 || box.lineSkip <= 0 || box.height < box.lineHeight) return lines;
  const std::size_t maxLines = static_cast<std::size_t>((box.height - box.lineHeight) / box.lineSkip) + 1;
  auto fits = [&](std::size_t from, std::size_t to) {
    return measure(TrimLineEnd(text.substr(from, to - from))) <= box.width;
  };
  auto commit = [&](std::size_t from, std::size_t to) {
    lines.emplace_back(TrimLineEnd(text.substr(from, to - from)));
    return lines.size() < maxLines;
  };

  std::size_t start = 0;    // first byte of the line being filled
  std::size_t lastFit = 0;  // end of the longest fitting piece that ends at a break, 0 if none
  std::size_t i = 0;
  while (i < text.size()) {
    const bool end = i + 1 == text.size();
    const BreakAfter kind = end ? BreakAfter::Mandatory : breaks[i];
    if (kind == BreakAfter::No || start > i) {  // inside a character, or already cut here
      ++i;
      continue;
    }
    if (fits(start, i + 1)) {
      if (kind == BreakAfter::Mandatory) {
        if (!commit(start, i + 1)) return lines;
        start = i + 1;
        lastFit = 0;
      } else {
        lastFit = i + 1;
      }
      ++i;
      continue;
    }
    std::size_t cut = lastFit;
    if (cut == 0) {
      // Nowhere to break: take as many characters as fit, at least one.
      cut = NextCodePoint(text, start);
      for (std::size_t next = NextCodePoint(text, cut); cut < i + 1 && next <= i + 1 && fits(start, next);
           next = NextCodePoint(text, next)) {
        cut = next;
      }
    }
    if (!commit(start, cut)) return lines;
    start = cut;
    lastFit = 0;
    // The same break is weighed again against the new line.
  }
  return lines;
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
