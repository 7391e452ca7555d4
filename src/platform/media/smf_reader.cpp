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
constexpr int kPercussionBank = 128;
constexpr std::uint32_t kDefaultTempoUs = 500'000;
// The player counts ticks in an int; keep well inside it.
constexpr std::uint64_t kMaxTicks = std::uint64_t{1} << 30;

struct TempoChange {
  std::uint64_t tick;
  std::uint32_t tempoUs;
};

struct Scan {
  std::vector<TempoChange> tempos;
  std::uint64_t lastTick = 0;
  std::array<std::set<int>, kChannels> banks;
  std::array<std::set<int>, kChannels> programs;
};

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

bool ReadTrack(Cursor track, Scan& scan) {
  std::uint64_t tick = 0;
  std::uint8_t running = 0;
  while (!track.AtEnd()) {
    std::uint32_t delta = 0;
    if (!track.Vlq(delta) || track.AtEnd()) return false;
    tick += delta;
    if (tick > kMaxTicks) return false;
    scan.lastTick = std::max(scan.lastTick, tick);

    std::uint8_t status = track.Peek();
    if (status & 0x80u) {
      track.Skip(1);
    } else if (running == 0) {
      return false;
    } else {
      status = running;
    }

    if (status < 0xF0) {
      running = status;
      const int kind = status & 0xF0;
      const std::size_t dataBytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
      if (!track.Has(dataBytes)) return false;
      std::array<std::uint8_t, 2> data{};
      for (std::size_t i = 0; i < dataBytes; ++i) {
        data[i] = track.Byte();
        if (data[i] & 0x80u) return false;
      }
      const int channel = status & 0x0F;
      if (kind == 0xB0 && data[0] == 0) scan.banks[channel].insert(data[1]);
      if (kind == 0xC0) scan.programs[channel].insert(data[0]);
    } else if (status == 0xF0 || status == 0xF7) {
      running = 0;
      std::uint32_t length = 0;
      if (!track.Vlq(length) || !track.Has(length)) return false;
      track.Skip(length);
    } else if (status == 0xFF) {
      running = 0;
      if (!track.Has(1)) return false;
      const std::uint8_t type = track.Byte();
      std::uint32_t length = 0;
      if (!track.Vlq(length) || !track.Has(length)) return false;
      if (type == 0x2F) return true;  // end of track; anything after it is never read
      if (type == 0x51) {
        if (length != 3) return false;
        std::uint8_t* value = track.here();
        std::uint32_t tempoUs = (std::uint32_t{value[0]} << 16) | (std::uint32_t{value[1]} << 8) | value[2];
        if (tempoUs < kMinTempoUs) {
          tempoUs = kMinTempoUs;
          value[0] = static_cast<std::uint8_t>(tempoUs >> 16);
          value[1] = static_cast<std::uint8_t>(tempoUs >> 8);
          value[2] = static_cast<std::uint8_t>(tempoUs);
        }
        scan.tempos.push_back(TempoChange{tick, tempoUs});
      }
      track.Skip(length);
    } else {
      return false;  // real-time and common messages have no place in a file
    }
  }
  return false;  // the track ran out before its end-of-track event
}

double SecondsAt(std::vector<TempoChange> tempos, std::uint64_t endTick, std::uint32_t division) {
  std::stable_sort(tempos.begin(), tempos.end(),
                   [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
  double seconds = 0.0;
  std::uint64_t tick = 0;
  std::uint32_t tempoUs = kDefaultTempoUs;
  for (const TempoChange& change : tempos) {
    if (change.tick >= endTick) break;
    seconds += static_cast<double>(change.tick - tick) * tempoUs / 1e6 / division;
    tick = change.tick;
    tempoUs = change.tempoUs;
  }
  seconds += static_cast<double>(endTick - tick) * tempoUs / 1e6 / division;
  return std::min(seconds, kMaxPieceSeconds);
}

}  // namespace

std::optional<SmfPiece> ReadSmf(std::vector<std::uint8_t> bytes) {
  if (bytes.size() > kMaxSmfBytes) return std::nullopt;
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
  std::uint32_t tracksRead = 0;
  while (tracksRead < trackCount) {
    if (!file.Has(8)) return std::nullopt;
    const bool isTrack = std::memcmp(file.here(), "MTrk", 4) == 0;
    file.Skip(4);
    const std::uint32_t length = file.Be(4);
    if (!file.Has(length)) return std::nullopt;
    if (isTrack) {
      if (!ReadTrack(Cursor(file.here(), length), scan)) return std::nullopt;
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

  SmfPiece piece;
  piece.lengthSeconds = SecondsAt(std::move(scan.tempos), scan.lastTick, division);
  piece.presets.assign(presets.begin(), presets.end());
  piece.bytes = std::move(bytes);
  return piece;
}

}  // namespace velmora::platform
