// Comparing names whatever their case: file names, command words, driver
// names. ASCII only and independent of the locale, so a reader's Turkish
// locale never makes "midi" differ from "MIDI".
#pragma once

#include <algorithm>
#include <string_view>

namespace velmora::platform {

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

constexpr bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  return std::search(text.begin(), text.end(), part.begin(), part.end(),
                     [](char x, char y) { return AsciiLower(x) == AsciiLower(y); }) != text.end() ||
         part.empty();
}

}  // namespace velmora::platform
