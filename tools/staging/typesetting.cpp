#include "typesetting.h"

#include <array>

#include "platform/utf.h"

namespace velmora::staging {
namespace {

std::u32string Decode(std::string_view utf8) {
  std::u32string out;
  for (const platform::CharacterEnd& character : platform::Characters(utf8)) out.push_back(character.c);
  return out;
}

std::string Encode(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) platform::AppendUtf8(out, c);
  return out;
}

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// The middle dot ・ parts katakana words rather than belonging to one.
bool IsKatakana(char32_t c) {
  return (c >= U'\u30A1' && c <= U'\u30FA') || (c >= U'\u30FC' && c <= U'\u30FF') ||
         (c >= U'\u31F0' && c <= U'\u31FF') || (c >= U'\uFF66' && c <= U'\uFF9F');
}

bool IsNumeral(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'\uFF10' && c <= U'\uFF19') ||
         std::u32string_view(U"〇一二三四五六七八九十百千万億").find(c) != std::u32string_view::npos;
}

bool IsIdeograph(char32_t c) { return (c >= U'\u4E00' && c <= U'\u9FFF') || c == U'々'; }

std::u32string Trimmed(std::u32string s) {
  while (!s.empty() && IsBlank(s.back())) s.pop_back();
  std::size_t lead = 0;
  while (lead < s.size() && IsBlank(s[lead])) ++lead;
  return s.substr(lead);
}

// The word a break cuts, with a bar where it cuts: "ポ|ニーテール".
template <typename InWord>
std::string Cut(const std::u32string& before, const std::u32string& after, InWord inWord) {
  std::size_t from = before.size();
  while (from > 0 && inWord(before[from - 1])) --from;
  std::size_t to = 0;
  while (to < after.size() && inWord(after[to])) ++to;
  return Encode(before.substr(from)) + "|" + Encode(after.substr(0, std::max<std::size_t>(to, 1)));
}

struct Voice {
  std::string_view label;
  std::u32string_view name;  // as the lines write it
};
constexpr std::array<Voice, 7> kVoices{{
    {"Oltan", U"オルタン"},
    {"Ilvi", U"イルヴィ"},
    {"Nesra", U"ネスラ"},
    {"Brom", U"ブロム"},
    {"Rusa", U"ルーサ"},
    {"Quenna", U"クエンナ"},
    {"Vedda", U"ヴェッダ"},
}};

// A bell or a knock written out (キーンコーン, トントン, ガラガラッ！): katakana
// and the marks that go with it only, and not a name called out.
bool IsSound(const std::u32string& text) {
  std::u32string letters;
  for (char32_t c : text) {
    if (IsKatakana(c)) {
      letters.push_back(c);
    } else if (std::u32string_view(U"！？…・ 　").find(c) == std::u32string_view::npos) {
      return false;
    }
  }
  if (letters.empty()) return false;
  for (const Voice& v : kVoices) {
    if (letters.find(v.name) != std::u32string::npos) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> BreakFaults(const std::vector<std::string>& screenLines) {
  std::vector<std::u32string> lines;
  for (const std::string& line : screenLines) {
    if (std::u32string text = Trimmed(Decode(line)); !text.empty()) lines.push_back(std::move(text));
  }
  std::vector<std::string> faults;
  if (lines.size() > 1 && lines.back().size() <= 2) {
    faults.push_back("its last screen line is " + Encode(lines.back()) + " alone");
  }
  for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
    const char32_t last = lines[k].back();
    const char32_t next = lines[k + 1].front();
    if (IsKatakana(last) && IsKatakana(next)) {
      faults.push_back("breaks a katakana word: " + Cut(lines[k], lines[k + 1], IsKatakana));
    } else if (IsNumeral(last) && (IsNumeral(next) || IsIdeograph(next))) {
      faults.push_back("breaks a number: " +
                       Cut(lines[k], lines[k + 1], [](char32_t c) { return IsNumeral(c) || IsIdeograph(c); }));
    }
  }
  return faults;
}

std::string NarratorsMark(std::string_view line, std::string_view speaker) {
  const std::u32string text = Decode(line);
  if (text.find_first_of(U"｡､") != std::u32string::npos) return "in the narration's half-width punctuation";
  for (const Voice& v : kVoices) {
    if (v.label == speaker && text.find(v.name) != std::u32string::npos) {
      return "names " + Encode(v.name) + " in the third person";
    }
  }
  if (speaker != "Oltan" && text.find(U'俺') != std::u32string::npos) return "in the narrator's 俺";
  if (IsSound(text)) return "a sound, not a voice";
  const std::size_t end = text.find_last_not_of(U"。…！？　 ");
  if (end != std::u32string::npos && text[end] == U'た') return "tells what happened in the past tense";
  return {};
}

}  // namespace velmora::staging
