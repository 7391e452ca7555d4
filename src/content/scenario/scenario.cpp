#include "content/scenario/scenario.h"

#include <cstddef>

#include "platform/utf.h"

extern "C" {
extern const char velmora_scenario_start[];
extern const char velmora_scenario_end[];
}

namespace velmora::content {

std::string_view ScenarioText() {
  return {velmora_scenario_start, static_cast<std::size_t>(velmora_scenario_end - velmora_scenario_start)};
}

std::vector<std::u16string> ScenarioLines() {
  std::vector<std::u16string> lines;
  std::string_view rest = ScenarioText();
  while (!rest.empty()) {
    const std::size_t lf = rest.find('\n');
    // Our own text, well formed; a malformed sequence still decodes to U+FFFD
    // rather than shifting every later character.
    lines.push_back(platform::Utf8ToUtf16(rest.substr(0, lf)));
    rest = lf == std::string_view::npos ? std::string_view{} : rest.substr(lf + 1);
  }
  return lines;
}

}  // namespace velmora::content
