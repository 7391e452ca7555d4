#include "platform/sdl/line_breaks.h"

#include <linebreak.h>

#include <algorithm>
#include <mutex>

#include "platform/utf.h"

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

// libunibreak reads U+FFFF as the end of the text and fails an assertion on
// it, as on a malformed sequence: it is given a copy of the same length with
// U+FFFD for the one and '?' for each byte of the other.
std::string ForLibunibreak(std::string_view utf8) {
  std::string copy(utf8);
  for (std::size_t pos = 0; pos < copy.size();) {
    const std::size_t length = Utf8SequenceLength(copy, pos);
    if (length == 0) {
      copy[pos++] = '?';
      continue;
    }
    if (length == 3 && CodePointAt(copy, pos, pos + 3) == 0xFFFF) copy.replace(pos, 3, "\xEF\xBF\xBD");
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
    const char32_t c = CodePointAt(utf8, pos, next);
    if (pos > 0 && breaks[pos - 1] == BreakAfter::Allowed &&
        (IsKeptOff(c, KeptOff::LineStart) || IsKeptOff(before, KeptOff::LineEnd))) {
      breaks[pos - 1] = BreakAfter::No;
    }
    before = c;
    pos = next;
  }
  return breaks;
}

}  // namespace velmora::platform
