// The staging sheet: every scenario line beside the stage it is read on
// (speaker label, background, sprite, music), with the faults a machine can
// see, so that a reviewer reads the whole staged script in one file.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "music_sections.h"
#include "stage/stage_table.h"

namespace velmora::staging {

using Lookup = std::function<const stage::StageEntry*(int index)>;
// A line as the message window breaks it, top to bottom.
using ScreenLines = std::function<std::vector<std::string>(std::string_view utf8)>;
// A piece by file stem ("tako"), or null where there is none.
using PieceLookup = std::function<const Piece*(const std::string& stem)>;

struct Staging {
  Lookup stage;
  ScreenLines screen;
  PieceLookup pieces;
};

struct StagedLine {
  int index = 0;
  std::string text;        // UTF-8
  std::string speaker;     // the label's caption, UTF-8; empty when blank
  std::string background;  // file stem, e.g. "back06"
  std::string sprite;      // e.g. "Ao_00", empty when none is on screen
  std::string music;       // "nigiwau, repeating", "tako, once" or "silence"
  std::string section;     // what of the piece plays while the line is read; "-" in silence
  std::vector<std::string> screenLines;
  // What this index's entry changes; the rest is carried over.
  bool speakerSet = false;
  bool backgroundSet = false;
  bool spriteDrawn = false;
  bool musicSet = false;
  std::vector<std::string> faults;
};

// Replays the stage from start-up (blank label, back01, the opening piece
// repeating) over every line, read at the pace of music_sections.h from the
// first line on.
std::vector<StagedLine> StageScript(std::span<const std::string> lines, const Staging& staging);

// Runs of consecutive indices, "15–22, 127–130, 290".
std::string Spans(const std::vector<int>& indices);

// Indices at which each background ("back06") or character's sprite ("Ao") is
// on screen.
std::vector<std::pair<std::string, std::vector<int>>> BackgroundShownAt(const std::vector<StagedLine>& script);
std::vector<std::pair<std::string, std::vector<int>>> SpriteShownAt(const std::vector<StagedLine>& script);

// The sheet as the committed text file; `face` names the face the
// screen lines were measured in.
std::string RenderSheet(const std::vector<StagedLine>& script, std::string_view face);

// The real scenario's lines, UTF-8, split at LF.
std::vector<std::string> ScenarioLinesUtf8();

// The real scenario over the real stage table, broken as the message window
// breaks it in the face the program finds, over the built music.
struct RealStaging {
  std::vector<StagedLine> script;
  std::string face;
};
RealStaging RealScript();

}  // namespace velmora::staging
