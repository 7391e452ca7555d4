// A message broken into lines that each fit a width, for a box that shows
// every line whole as one row and grows to its longest: at spaces where it
// can, inside a word (a long path) only where the word alone is wider than
// the width. Pure C++.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace velmora::platform {

// `width` measures a UTF-8 piece of one line in pixels; the lines of the
// result are joined by '\n', with the spaces at the breaks left out.
std::string WrapMessage(std::string_view utf8, int maxWidth, const std::function<int(std::string_view)>& width);

}  // namespace velmora::platform
