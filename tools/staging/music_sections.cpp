#include "music_sections.h"

#include <cmath>
#include <fstream>
#include <iterator>

namespace velmora::staging {
namespace {

// The music watcher asks once a second whether the piece has ended and starts
// a repeating one again: each pass begins a whole number of seconds after the
// one before, and the moment between passes is counted with the pass ending.
std::string SectionAt(const Piece& piece, double seconds, bool repeats) {
  if (repeats && piece.lengthSeconds > 0.0) seconds = std::fmod(seconds, std::ceil(piece.lengthSeconds));
  if (!repeats && seconds >= piece.lengthSeconds) return "ended";
  std::string name = "-";
  for (const platform::SmfMarker& marker : piece.sections) {
    if (marker.seconds > seconds) break;
    name = marker.text;
  }
  return name;
}

}  // namespace

double ReadingSeconds(std::string_view utf8) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if ((b & 0xC0) != 0x80) units += b >= 0xF0 ? 2 : 1;  // four bytes are a surrogate pair
  }
  return kSecondsPerCharacter * static_cast<double>(units) + kSecondsPerLine;
}

std::map<std::string, Piece> ReadPieces(const std::filesystem::path& folder) {
  std::map<std::string, Piece> pieces;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() != ".mid") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (auto smf = platform::ReadSmf(std::move(bytes))) {
      pieces[entry.path().stem().string()] = Piece{smf->lengthSeconds, std::move(smf->markers)};
    }
  }
  return pieces;
}

std::string SectionsWhileRead(const Piece& piece, double from, double to, bool repeats) {
  const std::string first = SectionAt(piece, from, repeats);
  // The instant the next line starts belongs to the next line.
  const std::string last = SectionAt(piece, std::nextafter(to, from), repeats);
  return first == last ? first : first + ">" + last;
}

}  // namespace velmora::staging
