// The staging sheet: every scenario line beside the stage it is read on
// (speaker label, background, sprite, music), with the faults a machine can
// see, so that a reviewer reads the whole staged script in one file.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "stage/stage_table.h"

namespace velmora::staging {

using Lookup = std::function<const stage::StageEntry*(int index)>;

struct StagedLine {
  int index = 0;
  std::string text;        // UTF-8
  std::string speaker;     // the label's caption, UTF-8; empty when blank
  std::string background;  // file stem, e.g. "back06"
  std::string sprite;      // e.g. "Ao_00", empty when none is on screen
  std::string music;       // "nigiwau, repeating", "tako, once" or "silence"
  // What this index's entry changes; the rest is carried over.
  bool speakerSet = false;
  bool backgroundSet = false;
  bool spriteDrawn = false;
  bool musicSet = false;
  std::vector<std::string> faults;
};

// Line indices where narration may stand under a name: each a sound or a
// gesture of the speaker whose own line set the label just before.
std::set<int> AllowedNarrationUnderName();

// Replays the stage from start-up (blank label, back01, the opening piece
// repeating) over every line.
std::vector<StagedLine> StageScript(std::span<const std::string> lines, const Lookup& lookup,
                                    const std::set<int>& narrationUnderName);

// Runs of consecutive indices, "15–22, 127–130, 290".
std::string Spans(const std::vector<int>& indices);

// Indices at which each background ("back06") or character's sprite ("Ao") is
// on screen.
std::vector<std::pair<std::string, std::vector<int>>> BackgroundShownAt(const std::vector<StagedLine>& script);
std::vector<std::pair<std::string, std::vector<int>>> SpriteShownAt(const std::vector<StagedLine>& script);

// The sheet as the committed text file.
std::string RenderSheet(const std::vector<StagedLine>& script);

// The real scenario's lines, UTF-8, split at LF.
std::vector<std::string> ScenarioLinesUtf8();

// The real scenario over the real stage table.
std::vector<StagedLine> RealScript();

}  // namespace velmora::staging
