#include "platform/sdl/message_wrap.h"

#include <cstddef>
#include <vector>

namespace velmora::platform {

namespace {

// The length of the UTF-8 sequence that starts at `i`.
std::size_t CodePointLength(std::string_view text, std::size_t i) {
  std::size_t n = 1;
  while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
  return n;
}

// Appends `word` to `lines`, as pieces of at most `maxWidth` where it is
// wider than that; each piece holds one code point at least.
void BreakWord(std::string_view word, int maxWidth, const std::function<int(std::string_view)>& width,
               std::vector<std::string>& lines) {
  while (!word.empty()) {
    std::size_t end = CodePointLength(word, 0);
    while (end < word.size()) {
      const std::size_t next = end + CodePointLength(word, end);
      if (width(word.substr(0, next)) > maxWidth) break;
      end = next;
    }
    lines.emplace_back(word.substr(0, end));
    word.remove_prefix(end);
  }
}

}  // namespace

std::string WrapMessage(std::string_view utf8, int maxWidth, const std::function<int(std::string_view)>& width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const std::size_t space = utf8.find(' ', at);
    const std::string_view word =
        utf8.substr(at, space == std::string_view::npos ? std::string_view::npos : space - at);
    at = space == std::string_view::npos ? utf8.size() : space + 1;
    if (word.empty()) continue;
    const std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (width(joined) <= maxWidth) {
      line = joined;
      continue;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    line.clear();
    if (width(word) <= maxWidth) {
      line = word;
      continue;
    }
    BreakWord(word, maxWidth, width, lines);
    // The last piece may take the next words beside it.
    line = std::move(lines.back());
    lines.pop_back();
  }
  if (!line.empty()) lines.push_back(std::move(line));
  std::string wrapped;
  for (const std::string& l : lines) {
    if (!wrapped.empty()) wrapped += '\n';
    wrapped += l;
  }
  return wrapped;
}

}  // namespace velmora::platform
