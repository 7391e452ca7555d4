// What a careful typesetter reads in a scenario line: the faults of its screen
// lines, and whether a line without brackets reads as the narrator's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::staging {

// The faults of a line's screen lines, top to bottom: a last line of two
// characters or fewer under others, and a break inside a katakana word or a
// number (a numeral and what follows it, be that more numerals or a counter).
std::vector<std::string> BreakFaults(const std::vector<std::string>& screenLines);

// Why a line without brackets under `speaker`'s name reads as the narrator
// telling rather than as that character's own words or thoughts, or empty
// when it reads as hers: the narration's half-width punctuation, the speaker
// named in the third person, the narrator's 俺 under another's name, a sound
// written out in katakana, a past tense that tells what happened.
std::string NarratorsMark(std::string_view line, std::string_view speaker);

}  // namespace velmora::staging
