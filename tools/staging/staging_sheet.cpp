#include "staging_sheet.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>

#include "app/window_description.h"
#include "content/scenario/scenario.h"
#include "platform/sdl/typed_label_layout.h"
#include "platform/utf.h"
#include "typesetting.h"

namespace velmora::staging {
namespace {

struct CastMember {
  std::string_view code;
  std::string_view name;
};
constexpr std::array<CastMember, 5> kCast{{
    {"Ma", "Ilvi"},
    {"Ko", "Nesra"},
    {"Tu", "Vedda"},
    {"Ao", "Rusa"},
    {"Sa", "Quenna"},
}};

std::string_view NameOf(std::string_view code) {
  for (const auto& c : kCast) {
    if (c.code == code) return c.name;
  }
  return {};
}

std::string_view CodeOf(std::string_view name) {
  for (const auto& c : kCast) {
    if (c.name == name) return c.code;
  }
  return {};
}

bool IsSpeech(std::string_view line) { return line.starts_with("「"); }

// ".\back\back06.jpg" -> "back06"
std::string Stem(std::string_view path) {
  const auto slash = path.find_last_of("\\/");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  const auto dot = path.rfind('.');
  if (dot != std::string_view::npos) path = path.substr(0, dot);
  return std::string(path);
}

// Built by appending: GCC 12 from -O2 on warns of an overlap that cannot
// happen (-Wrestrict) in the operator+ that puts a prefix before a temporary.
std::string Quoted(std::string_view name) {
  std::string quoted = "\"";
  quoted += name;
  quoted += '"';
  return quoted;
}

// Columns line up in a monospaced view where kana and kanji take two cells.
int DisplayWidth(std::string_view s) {
  int width = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) == 0x80) continue;
    width += b < 0x80 ? 1 : (b >= 0xE0 ? 2 : 1);
  }
  return width;
}

std::string Cell(const std::string& value, bool changed, int width) {
  std::string s = value.empty() ? "-" : value;
  if (changed) s += '*';
  const int pad = std::max(1, width - DisplayWidth(s));
  return s + std::string(static_cast<std::size_t>(pad), ' ');
}

std::vector<std::pair<std::string, std::vector<int>>> Grouped(const std::vector<StagedLine>& script,
                                                              std::string StagedLine::*field) {
  std::map<std::string, std::vector<int>> by;
  for (const auto& l : script) {
    if (!(l.*field).empty()) by[l.*field].push_back(l.index);
  }
  return {by.begin(), by.end()};
}

}  // namespace

std::vector<StagedLine> StageScript(std::span<const std::string> lines, const Staging& staging) {
  std::vector<StagedLine> script;
  std::string speaker;
  std::string background = "back01";
  std::string sprite;
  std::string piece = "nigiwau";  // its stem; empty in silence
  bool repeats = true;
  double now = 0.0;           // when the line starts, in seconds from start-up
  double pieceStarted = 0.0;  // when the piece last started
  for (std::size_t n = 0; n < lines.size(); ++n) {
    StagedLine l;
    l.index = static_cast<int>(n);
    l.text = lines[n];
    const bool speech = IsSpeech(l.text);
    if (const stage::StageEntry* e = staging.stage(l.index)) {
      for (const stage::BgmAction& a : e->bgmActions) {
        piece = a.kind == stage::BgmActionKind::StopBgm ? "" : Stem(a.file);
        repeats = false;
        pieceStarted = now;
        l.musicSet = true;
      }
      if (e->speaker) {
        speaker = platform::Utf16ToUtf8(*e->speaker);
        l.speakerSet = true;
      }
      if (e->background) {
        background = Stem(*e->background);
        sprite.clear();
        l.backgroundSet = true;
      }
      if (e->sprite) {
        const std::string_view code = e->sprite->code;
        if (!sprite.empty() && !sprite.starts_with(code)) {
          l.faults.push_back("draws " + std::string(code) + " while " + sprite + " is still on screen");
        }
        if (speaker != NameOf(code)) {
          l.faults.push_back("draws " + std::string(NameOf(code)) + "'s sprite under the name " + Quoted(speaker));
        }
        sprite = std::string(code) + (e->sprite->pose < 10 ? "_0" : "_") + std::to_string(e->sprite->pose);
        l.spriteDrawn = true;
      }
    }
    l.speaker = speaker;
    l.background = background;
    l.sprite = sprite;
    l.music = piece.empty() ? "silence" : piece + (repeats ? ", repeating" : ", once");
    const double reading = ReadingSeconds(l.text);
    const Piece* playing = piece.empty() ? nullptr : staging.pieces(piece);
    l.section = playing ? SectionsWhileRead(*playing, now - pieceStarted, now - pieceStarted + reading, repeats) : "-";
    now += reading;
    l.screenLines = staging.screen(l.text);

    if (speech && speaker.empty()) l.faults.push_back("speech under a blank name");
    if (!speech && !speaker.empty()) {
      if (const std::string mark = NarratorsMark(l.text, speaker); !mark.empty()) {
        l.faults.push_back("narration under the name " + Quoted(speaker) + ": " + mark);
      }
    }
    for (std::string& fault : BreakFaults(l.screenLines)) l.faults.push_back(std::move(fault));
    const std::string_view shownCode = CodeOf(speaker);
    if (!l.spriteDrawn && !sprite.empty() && !shownCode.empty() && !sprite.starts_with(shownCode)) {
      l.faults.push_back("the name " + Quoted(speaker) + " over " + std::string(NameOf(sprite.substr(0, 2))) +
                         "'s sprite");
    }
    script.push_back(std::move(l));
  }
  return script;
}

std::string Spans(const std::vector<int>& indices) {
  std::string out;
  for (std::size_t i = 0; i < indices.size();) {
    std::size_t j = i;
    while (j + 1 < indices.size() && indices[j + 1] == indices[j] + 1) ++j;
    if (!out.empty()) out += ", ";
    out += std::to_string(indices[i]);
    if (j > i) out += "–" + std::to_string(indices[j]);
    i = j + 1;
  }
  return out;
}

std::vector<std::pair<std::string, std::vector<int>>> BackgroundShownAt(const std::vector<StagedLine>& script) {
  return Grouped(script, &StagedLine::background);
}

std::vector<std::pair<std::string, std::vector<int>>> SpriteShownAt(const std::vector<StagedLine>& script) {
  std::vector<StagedLine> byCode = script;
  for (auto& l : byCode) l.sprite = l.sprite.substr(0, 2);
  return Grouped(byCode, &StagedLine::sprite);
}

std::string RenderSheet(const std::vector<StagedLine>& script, std::string_view face) {
  int faults = 0;
  for (const auto& l : script) faults += static_cast<int>(l.faults.size());

  std::string out =
      "Velmora: the staged script\n"
      "\n"
      "Made by tools/staging from content/scenario.txt, the stage table and the built\n"
      "music; the build makes it again and a test compares it with this file: run\n"
      "scripts/staging after changing any of them, and do not edit it by hand.\n"
      "\n"
      "Columns: line index, speaker label, background, sprite on screen, music, the\n"
      "section of the music, and the line as the message window breaks it, one screen\n"
      "line to a row (laid out by the window's own code in " +
      std::string(face) +
      ").\n"
      "A * marks what the line's own stage entry changes; - is a blank label or no sprite.\n"
      "Music is the piece last started. The section is the piece's own marker playing\n"
      "while the line is read at 0.12 s a character and 1.5 s a line from the line\n"
      "that started the piece (a>b where the line outlasts a section; ended once a\n"
      "piece played once is over); a slower reader hears later sections, or silence.\n"
      "Lines marked !! are faults: speech under a blank name; narration under a name\n"
      "(a line without brackets reads as the narrator's, not the speaker's own words\n"
      "or thoughts, in half-width punctuation, naming its speaker, with the narrator's\n"
      "俺, a sound written out in katakana, or in the past tense); a sprite under\n"
      "another character's name; a last screen line of two characters or fewer; a\n"
      "break inside a katakana word or a number.\n"
      "\n"
      "faults: " +
      std::to_string(faults) + "\n\n";
  // As wide as the longest section, so that a line's screen rows stay in one column.
  int sectionWidth = 2;
  for (const auto& l : script) sectionWidth = std::max(sectionWidth, DisplayWidth(l.section) + 1);
  const std::string continued(static_cast<std::size_t>(6 + 9 + 9 + 8 + 21 + sectionWidth), ' ');
  for (const auto& l : script) {
    std::string idx = std::to_string(l.index);
    out += std::string(4 - std::min<std::size_t>(idx.size(), 3), ' ') + idx + "  ";
    out += Cell(l.speaker, l.speakerSet, 9);
    out += Cell(l.background, l.backgroundSet, 9);
    out += Cell(l.sprite, l.spriteDrawn, 8);
    out += Cell(l.music, l.musicSet, 21);
    out += Cell(l.section, false, sectionWidth);
    if (l.screenLines.empty()) out += l.text + "\n";
    for (std::size_t k = 0; k < l.screenLines.size(); ++k) out += (k ? continued : "") + l.screenLines[k] + "\n";
    for (const auto& f : l.faults) out += "      !! " + f + "\n";
  }
  out += "\nBackgrounds on screen, by line index\n";
  for (const auto& [back, at] : BackgroundShownAt(script)) out += "  " + back + "  " + Spans(at) + "\n";
  out += "\nSprites on screen, by line index\n";
  for (const auto& [code, at] : SpriteShownAt(script)) {
    const std::string name(NameOf(code));
    out += "  " + code + "  " + name + std::string(8 - name.size(), ' ') + Spans(at) + "\n";
  }
  return out;
}

std::vector<std::string> ScenarioLinesUtf8() {
  std::vector<std::string> lines;
  std::string_view text = content::ScenarioText();
  while (!text.empty()) {
    const auto lf = text.find('\n');
    lines.emplace_back(text.substr(0, lf));
    if (lf == std::string_view::npos) break;
    text.remove_prefix(lf + 1);
  }
  return lines;
}

RealStaging RealScript() {
  const std::vector<std::string> lines = ScenarioLinesUtf8();
  const app::LabelRow& msgbox = *std::find_if(app::kLabels.begin(), app::kLabels.end(),
                                              [](const app::LabelRow& row) { return row.name == "lbeMsgbox"; });
  platform::TypedLabelLayout layout(platform::LabelDesc{std::string(msgbox.name),
                                                        {},
                                                        msgbox.rect,
                                                        {std::string(app::kLabelFace), msgbox.fontPx, msgbox.bold},
                                                        msgbox.textWidth});
  const std::map<std::string, Piece> pieces = ReadPieces(VELMORA_SOUND_DIR);
  const Staging staging{
      [](int i) { return stage::LookupStage(static_cast<std::int16_t>(i)); },
      [&layout](std::string_view text) { return layout.Lines(text); },
      [&pieces](const std::string& stem) {
        const auto it = pieces.find(stem);
        return it == pieces.end() ? nullptr : &it->second;
      },
  };
  return RealStaging{StageScript(lines, staging), layout.FaceName()};
}

}  // namespace velmora::staging
