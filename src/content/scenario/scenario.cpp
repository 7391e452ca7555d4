#include "content/scenario/scenario.h"

#include <cstddef>

extern "C" {
extern const char velmora_scenario_start[];
extern const char velmora_scenario_end[];
}

namespace velmora::content {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';

// The text is our own and well formed; a malformed sequence still decodes to
// U+FFFD rather than shifting every later character.
void AppendUtf16(std::u16string& out, std::string_view utf8) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      cp = lead & 0x07;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    if (i + extra >= utf8.size()) {
      out.push_back(kReplacement);
      break;
    }
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cont = static_cast<unsigned char>(utf8[i + k]);
      if ((cont & 0xC0) != 0x80) {
        valid = false;
        extra = k - 1;
        break;
      }
      cp = (cp << 6) | (cont & 0x3F);
    }
    i += 1 + extra;
    if (!valid || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(kReplacement);
    } else if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
}

}  // namespace

std::string_view ScenarioText() {
  return {velmora_scenario_start, static_cast<std::size_t>(velmora_scenario_end - velmora_scenario_start)};
}

std::vector<std::u16string> ScenarioLines() {
  std::vector<std::u16string> lines;
  std::string_view rest = ScenarioText();
  while (!rest.empty()) {
    const std::size_t lf = rest.find('\n');
    std::u16string& line = lines.emplace_back();
    AppendUtf16(line, rest.substr(0, lf));
    rest = lf == std::string_view::npos ? std::string_view{} : rest.substr(lf + 1);
  }
  return lines;
}

}  // namespace velmora::content
