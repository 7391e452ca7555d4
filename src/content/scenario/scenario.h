// The scenario: the story's lines, kept in the program as the UTF-8 text file
// they are written in (content/scenario.txt), one line per LF-terminated row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::content {

// The text file exactly as built in, UTF-8.
std::string_view ScenarioText();

// The lines in index order, UTF-16, without their LF; a final LF ends the last
// line and adds no empty line after it.
std::vector<std::u16string> ScenarioLines();

}  // namespace velmora::content
