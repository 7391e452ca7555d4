#include "platform/media/smf_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <utility>

namespace velmora::platform {

namespace {

constexpr int kChannels = 16;
constexpr int kPercussionChannel = 9;
constexpr std::uint32_t kDefaultTempoUs = 500'000;
// The player counts ticks in an int; keep well inside it.
constexpr std::uint64_t kMaxTicks = std::uint64_t{1} << 30;

struct TempoChange {
  std::uint64_t tick;
  std::uint32_t tempoUs;
};

struct TickMarker {
  std::uint64_t tick;
  std::string text;
};

struct Scan {
  std::vector<TempoChange> tempos;
  std::vector<TickMarker> markers;
  std::uint64_t lastTick = 0;
  std::size_t events = 0;
  std::array<std::set<int>, kChannels> banks;
  std::array<std::set<int>, kChannels> programs;
};

// The density of notes is counted in tenths of a second of the piece.
constexpr int kSlicesPerSecond = 10;

class Cursor {
 public:
  Cursor(std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool AtEnd() const { return pos_ >= size_; }
  bool Has(std::size_t n) const { return size_ - pos_ >= n; }
  std::size_t pos() const { return pos_; }
  std::uint8_t* here() { return data_ + pos_; }
  std::uint8_t Peek() const { return data_[pos_]; }
  std::uint8_t Byte() { return data_[pos_++]; }
  void Skip(std::size_t n) { pos_ += n; }
  std::uint32_t Be(int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | data_[pos_++];
    return value;
  }
  // A variable-length quantity: at most four bytes.
  bool Vlq(std::uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
      if (AtEnd()) return false;
      const std::uint8_t b = Byte();
      value = (value << 7) | (b & 0x7Fu);
      if ((b & 0x80u) == 0) return true;
    }
    return false;
  }

 private:
  std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// One event of a track as the walk hands it out. For a meta event, `meta`
// is its type and `value` its bytes; a system-exclusive message's bytes are `value` too.
struct Event {
  std::uint64_t tick = 0;
  std::uint8_t status = 0;
  std::array<std::uint8_t, 2> data{};
  int meta = -1;
  std::uint8_t* value = nullptr;
  std::uint32_t length = 0;
};

// Walks a track's events in order, handing each to `visit`. False when the
// track breaks the format or a visit refuses an event (returns false).
template <typename Visit>
bool WalkTrack(Cursor track, Visit&& visit) {
  std::uint64_t tick = 0;
  std::uint8_t running = 0;
  while (!track.AtEnd()) {
    std::uint32_t delta = 0;
    if (!track.Vlq(delta) || track.AtEnd()) return false;
    tick += delta;
    if (tick > kMaxTicks) return false;

    Event event;
    event.tick = tick;
    event.status = track.Peek();
    if (event.status & 0x80u) {
      track.Skip(1);
    } else if (running == 0) {
      return false;
    } else {
      event.status = running;
    }

    if (event.status < 0xF0) {
      running = event.status;
      const int kind = event.status & 0xF0;
      const std::size_t dataBytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
      if (!track.Has(dataBytes)) return false;
      for (std::size_t i = 0; i < dataBytes; ++i) {
        event.data[i] = track.Byte();
        if (event.data[i] & 0x80u) return false;
      }
    } else if (event.status == 0xF0 || event.status == 0xF7) {
      running = 0;
      if (!track.Vlq(event.length) || !track.Has(event.length)) return false;
      event.value = track.here();
      track.Skip(event.length);
    } else if (event.status == 0xFF) {
      running = 0;
      if (!track.Has(1)) return false;
      event.meta = track.Byte();
      if (!track.Vlq(event.length) || !track.Has(event.length)) return false;
      event.value = track.here();
      track.Skip(event.length);
    } else {
      return false;  // real-time and common messages have no place in a file
    }
    if (!visit(event)) return false;
    if (event.meta == 0x2F) return true;  // end of track; anything after it is never read
  }
  return true;  // the chunk ended after a whole event: the track ends there too
}

// The first walk: the tempo map, the instruments, the last tick and the count of events.
bool ScanTrack(Cursor track, Scan& scan) {
  return WalkTrack(track, [&scan](const Event& event) {
    if (++scan.events > kMaxSmfEvents) return false;
    scan.lastTick = std::max(scan.lastTick, event.tick);
    const int kind = event.status & 0xF0;
    const int channel = event.status & 0x0F;
    if (kind == 0xB0 && event.data[0] == 0) scan.banks[channel].insert(event.data[1]);
    if (kind == 0xC0) scan.programs[channel].insert(event.data[0]);
    if (event.meta == 0x51) {
      if (event.length != 3) return false;
      const std::uint8_t* value = event.value;
      const std::uint32_t tempoUs =
          std::max((std::uint32_t{value[0]} << 16) | (std::uint32_t{value[1]} << 8) | value[2], kMinTempoUs);
      scan.tempos.push_back(TempoChange{event.tick, tempoUs});
    }
    if (event.meta == 0x06) {
      scan.markers.push_back(
          TickMarker{event.tick, std::string(reinterpret_cast<const char*>(event.value), event.length)});
    }
    return true;
  });
}

// Seconds at a tick along the tempo map, for ticks that only grow: one walk
// over the map per track.
class TempoClock {
 public:
  TempoClock(const std::vector<TempoChange>& tempos, std::uint32_t division) : tempos_(tempos), division_(division) {}
  double SecondsAt(std::uint64_t tick) {
    while (next_ < tempos_.size() && tempos_[next_].tick <= tick) {
      seconds_ += static_cast<double>(tempos_[next_].tick - tick_) * tempoUs_ / 1e6 / division_;
      tick_ = tempos_[next_].tick;
      tempoUs_ = tempos_[next_].tempoUs;
      ++next_;
    }
    return seconds_ + static_cast<double>(tick - tick_) * tempoUs_ / 1e6 / division_;
  }

 private:
  const std::vector<TempoChange>& tempos_;
  const std::uint32_t division_;
  std::size_t next_ = 0;
  std::uint64_t tick_ = 0;
  std::uint32_t tempoUs_ = kDefaultTempoUs;
  double seconds_ = 0.0;
};

// The second walk: every channel and system-exclusive message with its time,
// track after track, then put in the order of their times.
std::vector<SmfEvent> CollectEvents(const std::vector<Cursor>& tracks, const std::vector<TempoChange>& sortedTempos,
                                    std::uint32_t division, const std::uint8_t* file) {
  std::vector<SmfEvent> events;
  for (const Cursor& track : tracks) {
    TempoClock clock(sortedTempos, division);
    WalkTrack(track, [&](const Event& event) {
      if (event.meta >= 0 || event.status == 0xF7) return true;
      SmfEvent out;
      out.seconds = clock.SecondsAt(event.tick);
      out.status = event.status;
      out.data = event.data;
      if (event.status == 0xF0) {
        out.sysexAt = static_cast<std::uint32_t>(event.value - file);
        out.sysexLength = event.length - (event.length > 0 && event.value[event.length - 1] == 0xF7 ? 1 : 0);
      }
      events.push_back(out);
      return true;
    });
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const SmfEvent& a, const SmfEvent& b) { return a.seconds < b.seconds; });
  return events;
}

bool IsNoteEvent(const SmfEvent& event) {
  const int kind = event.status & 0xF0;
  return event.status < 0xF0 && (kind == 0x80 || kind == 0x90);
}

// Whether any second of the piece asks for more notes than the synthesizer
// can start and stop. Each slice counts the note events of its tenth of a
// second; a window of ten consecutive slices is one second.
bool NotesArePlayable(const std::vector<SmfEvent>& events, double lengthSeconds) {
  std::vector<std::uint32_t> slices(static_cast<std::size_t>(lengthSeconds * kSlicesPerSecond) + 2, 0);
  for (const SmfEvent& event : events) {
    if (!IsNoteEvent(event)) continue;
    const double at = std::min(event.seconds, kMaxPieceSeconds) * kSlicesPerSecond;
    ++slices[std::min(static_cast<std::size_t>(at), slices.size() - 1)];
  }
  std::uint64_t window = 0;
  for (std::size_t i = 0; i < slices.size(); ++i) {
    window += slices[i];
    if (i >= kSlicesPerSecond) window -= slices[i - kSlicesPerSecond];
    if (window > kMaxNoteEventsPerSecond) return false;
  }
  return true;
}

// An RMID file is a Standard MIDI File in the "data" chunk of a RIFF file.
bool UnwrapRmid(std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "RMID", 4) != 0) {
    return false;
  }
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t length = std::uint32_t{bytes[at + 4]} | (std::uint32_t{bytes[at + 5]} << 8) |
                                 (std::uint32_t{bytes[at + 6]} << 16) | (std::uint32_t{bytes[at + 7]} << 24);
    if (bytes.size() - at - 8 < length) return false;
    if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      bytes = std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(at + 8),
                                        bytes.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
      return true;
    }
    at += 8 + length + (length & 1u);  // chunks are padded to an even length
  }
  return false;
}

}  // namespace

std::optional<SmfPiece> ReadSmf(std::vector<std::uint8_t> bytes) {
  if (bytes.size() > kMaxSmfBytes) return std::nullopt;
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && !UnwrapRmid(bytes)) {
    return std::nullopt;
  }
  Cursor file(bytes.data(), bytes.size());
  if (!file.Has(14) || std::memcmp(file.here(), "MThd", 4) != 0) return std::nullopt;
  file.Skip(4);
  const std::uint32_t headerLength = file.Be(4);
  if (headerLength < 6 || !file.Has(headerLength)) return std::nullopt;
  const std::uint32_t format = file.Be(2);
  const std::uint32_t trackCount = file.Be(2);
  const std::uint32_t division = file.Be(2);
  file.Skip(headerLength - 6);
  // Format 2 (independent sequences) and frame-based timing are not played faithfully.
  if (format > 1 || trackCount == 0 || trackCount > kMaxSmfTracks) return std::nullopt;
  if (division == 0 || (division & 0x8000u) != 0) return std::nullopt;

  Scan scan;
  std::vector<Cursor> tracks;
  std::uint32_t tracksRead = 0;
  while (tracksRead < trackCount) {
    if (!file.Has(8)) return std::nullopt;
    const bool isTrack = std::memcmp(file.here(), "MTrk", 4) == 0;
    file.Skip(4);
    const std::uint32_t length = file.Be(4);
    if (!file.Has(length)) return std::nullopt;
    if (isTrack) {
      tracks.emplace_back(file.here(), length);
      if (!ScanTrack(tracks.back(), scan)) return std::nullopt;
      ++tracksRead;
    }
    file.Skip(length);
  }

  std::set<SmfPreset> presets;
  for (int channel = 0; channel < kChannels; ++channel) {
    const bool percussion = channel == kPercussionChannel;
    std::set<int> banks = scan.banks[channel];
    banks.insert(0);
    // The percussion channel ignores bank select: its instruments live in one bank.
    if (percussion) banks = {kPercussionBank};
    for (int program : scan.programs[channel]) {
      for (int bank : banks) presets.insert(SmfPreset{bank, program, percussion});
    }
  }

  // In tick order, and for one tick in the order the tracks give them.
  std::stable_sort(scan.tempos.begin(), scan.tempos.end(),
                   [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
  const double lengthSeconds = std::min(TempoClock(scan.tempos, division).SecondsAt(scan.lastTick), kMaxPieceSeconds);
  std::vector<SmfEvent> events = CollectEvents(tracks, scan.tempos, division, bytes.data());
  if (!NotesArePlayable(events, lengthSeconds)) return std::nullopt;

  SmfPiece piece;
  std::stable_sort(scan.markers.begin(), scan.markers.end(),
                   [](const TickMarker& a, const TickMarker& b) { return a.tick < b.tick; });
  TempoClock markerClock(scan.tempos, division);
  for (TickMarker& marker : scan.markers) {
    piece.markers.push_back(SmfMarker{markerClock.SecondsAt(marker.tick), std::move(marker.text)});
  }
  piece.lengthSeconds = lengthSeconds;
  piece.events = std::move(events);
  piece.presets.assign(presets.begin(), presets.end());
  piece.bytes = std::move(bytes);
  return piece;
}

}  // namespace velmora::platform
