// The program's one UTF-8 and UTF-16 code: the scenario is UTF-8 on disk and
// UTF-16 in the engine (its captions count UTF-16 units), and the fonts and
// the line breaker take UTF-8. Malformed text never shifts what follows it:
// each bad byte, or a lone surrogate, becomes U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {

constexpr char32_t kReplacementCharacter = U'\uFFFD';

std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

void AppendUtf8(std::string& out, char32_t c);

// The length of the well-formed UTF-8 sequence at `pos` (no overlong form, no
// surrogate, nothing past U+10FFFF), 0 where there is none.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos);
// The offset of the next character after the one at `pos`, stepping over
// continuation bytes; for text already known to be well formed.
std::size_t NextCodePoint(std::string_view text, std::size_t pos);
// The code point of the sequence [pos, end) as its bits read, checked or not.
char32_t CodePointAt(std::string_view text, std::size_t pos, std::size_t end);

// The characters of UTF-8 text, each with the offset just past it.
struct CharacterEnd {
  std::size_t end = 0;
  char32_t c = 0;
};
std::vector<CharacterEnd> Characters(std::string_view utf8);

}  // namespace velmora::platform
