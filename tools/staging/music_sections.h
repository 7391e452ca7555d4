// Which section of its piece plays under a line, at the pace the music's own
// tests read the scenario: the sections are the marker events of the built
// MIDI files, read by the program's own file reader.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/smf_reader.h"

namespace velmora::staging {

// A typical reader: 0.12 s a character (UTF-16 units, as the typewriter
// counts them) and 1.5 s a line to take it in and advance.
constexpr double kSecondsPerCharacter = 0.12;
constexpr double kSecondsPerLine = 1.5;

double ReadingSeconds(std::string_view utf8);

struct Piece {
  double lengthSeconds = 0.0;
  std::vector<platform::SmfMarker> sections;  // in time order
};

// The pieces of a folder by file stem ("tako"): each file the reader takes.
std::map<std::string, Piece> ReadPieces(const std::filesystem::path& folder);

// The section playing from `from` to `to` seconds after the piece started:
// its name, or the first and last names joined by > where the line outlasts
// a section; "ended" once a piece played once is over, "-" before its first
// marker. A repeating piece starts again at the first whole second at or
// after its end, as the music watcher restarts it.
std::string SectionsWhileRead(const Piece& piece, double from, double to, bool repeats);

}  // namespace velmora::staging
