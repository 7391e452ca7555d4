#include "smf.h"

#include <algorithm>
#include <map>
#include <utility>

namespace velmora::midi_gen {

namespace {

void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) {
    out.push_back(static_cast<uint8_t>((value >> (8 * i)) & 0xFF));
  }
}

void AppendChunk(std::vector<uint8_t>& out, std::string_view id, const std::vector<uint8_t>& body) {
  out.insert(out.end(), id.begin(), id.end());
  AppendBigEndian(out, static_cast<uint32_t>(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
}

}  // namespace

void AppendVariableLength(std::vector<uint8_t>& out, uint32_t value) {
  uint8_t groups[5];
  int count = 0;
  do {
    groups[count++] = static_cast<uint8_t>(value & 0x7F);
    value >>= 7;
  } while (value != 0);
  for (int i = count - 1; i >= 0; --i) {
    out.push_back(static_cast<uint8_t>(groups[i] | (i > 0 ? 0x80 : 0x00)));
  }
}

void TrackWriter::Meta(int64_t tick, uint8_t type, std::string_view data) {
  std::vector<uint8_t> bytes{0xFF, type};
  AppendVariableLength(bytes, static_cast<uint32_t>(data.size()));
  bytes.insert(bytes.end(), data.begin(), data.end());
  events_.push_back({tick, EventOrder::Meta, std::move(bytes)});
}

void TrackWriter::Channel(int64_t tick, EventOrder order, uint8_t status, uint8_t data1, uint8_t data2) {
  events_.push_back({tick, order, {status, static_cast<uint8_t>(data1 & 0x7F), static_cast<uint8_t>(data2 & 0x7F)}});
}

void TrackWriter::Channel(int64_t tick, EventOrder order, uint8_t status, uint8_t data1) {
  events_.push_back({tick, order, {status, static_cast<uint8_t>(data1 & 0x7F)}});
}

std::vector<uint8_t> TrackWriter::Finish(int64_t endTick) const {
  std::vector<const Event*> sorted;
  sorted.reserve(events_.size());
  for (const Event& event : events_) {
    sorted.push_back(&event);
  }
  std::stable_sort(sorted.begin(), sorted.end(), [](const Event* a, const Event* b) {
    if (a->tick != b->tick) {
      return a->tick < b->tick;
    }
    return a->order < b->order;
  });

  std::vector<uint8_t> body;
  int64_t now = 0;
  uint8_t runningStatus = 0;
  for (const Event* event : sorted) {
    int64_t tick = std::min(event->tick, endTick);
    AppendVariableLength(body, static_cast<uint32_t>(tick - now));
    now = tick;
    uint8_t status = event->bytes.front();
    if (status == 0xFF) {
      // Meta events cancel running status.
      body.insert(body.end(), event->bytes.begin(), event->bytes.end());
      runningStatus = 0;
    } else if (status == runningStatus) {
      body.insert(body.end(), event->bytes.begin() + 1, event->bytes.end());
    } else {
      body.insert(body.end(), event->bytes.begin(), event->bytes.end());
      runningStatus = status;
    }
  }
  AppendVariableLength(body, static_cast<uint32_t>(endTick - now));
  body.insert(body.end(), {0xFF, 0x2F, 0x00});

  std::vector<uint8_t> chunk;
  AppendChunk(chunk, "MTrk", body);
  return chunk;
}

std::vector<uint8_t> BuildFile(int ticksPerQuarter, const std::vector<std::vector<uint8_t>>& tracks) {
  std::vector<uint8_t> header;
  AppendBigEndian(header, 1, 2);
  AppendBigEndian(header, static_cast<uint32_t>(tracks.size()), 2);
  AppendBigEndian(header, static_cast<uint32_t>(ticksPerQuarter), 2);
  std::vector<uint8_t> file;
  AppendChunk(file, "MThd", header);
  for (const std::vector<uint8_t>& track : tracks) {
    file.insert(file.end(), track.begin(), track.end());
  }
  return file;
}

namespace {

class Cursor {
 public:
  Cursor(const std::vector<uint8_t>& data, size_t begin, size_t end) : data_(data), pos_(begin), end_(end) {}
  bool AtEnd() const { return pos_ >= end_; }
  size_t Remaining() const { return end_ - pos_; }
  size_t Position() const { return pos_; }
  bool Byte(uint8_t& out) {
    if (pos_ >= end_) {
      return false;
    }
    out = data_[pos_++];
    return true;
  }
  bool Peek(uint8_t& out) const {
    if (pos_ >= end_) {
      return false;
    }
    out = data_[pos_];
    return true;
  }
  bool Skip(size_t count) {
    if (end_ - pos_ < count) {
      return false;
    }
    pos_ += count;
    return true;
  }
  bool VariableLength(uint32_t& out) {
    out = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t byte = 0;
      if (!Byte(byte)) {
        return false;
      }
      out = (out << 7) | (byte & 0x7F);
      if ((byte & 0x80) == 0) {
        return true;
      }
    }
    return false;
  }
  bool BigEndian(int bytes, uint32_t& out) {
    out = 0;
    for (int i = 0; i < bytes; ++i) {
      uint8_t byte = 0;
      if (!Byte(byte)) {
        return false;
      }
      out = (out << 8) | byte;
    }
    return true;
  }
  std::string Text(size_t count) const {
    count = std::min(count, data_.size() - pos_);
    return std::string(data_.begin() + static_cast<long>(pos_), data_.begin() + static_cast<long>(pos_ + count));
  }

 private:
  const std::vector<uint8_t>& data_;
  size_t pos_;
  size_t end_;
};

std::string KeyName(int sharps, bool minor) {
  // Circle of fifths from seven flats to seven sharps.
  static constexpr const char* kMajor[] = {"Cb", "Gb", "Db", "Ab", "Eb", "Bb", "F", "C",
                                           "G",  "D",  "A",  "E",  "B",  "F#", "C#"};
  static constexpr const char* kMinor[] = {"Abm", "Ebm", "Bbm", "Fm",  "Cm",  "Gm",  "Dm", "Am",
                                           "Em",  "Bm",  "F#m", "C#m", "G#m", "D#m", "A#m"};
  if (sharps < -7 || sharps > 7) return "?";
  return (minor ? kMinor : kMajor)[sharps + 7];
}

struct Metas {
  std::map<int64_t, uint32_t> tempos;
  std::vector<TimedMeta> markers;
  std::vector<TimedMeta> keys;
};

// Parses one track body; returns false with an error text on malformed data.
bool ReadTrack(Cursor& cursor, TrackReport& report, Metas& metas, std::string& error) {
  int64_t tick = 0;
  uint8_t runningStatus = 0;
  std::map<std::pair<int, int>, int> sounding;  // (channel, key) -> open note-ons
  bool sawEnd = false;
  while (!cursor.AtEnd()) {
    if (sawEnd) {
      error = "events after End of Track";
      return false;
    }
    uint32_t delta = 0;
    if (!cursor.VariableLength(delta)) {
      error = "bad delta time";
      return false;
    }
    tick += delta;
    report.lastTick = tick;
    uint8_t status = 0;
    if (!cursor.Peek(status)) {
      error = "truncated event";
      return false;
    }
    if (status & 0x80) {
      cursor.Byte(status);
    } else if (runningStatus != 0) {
      status = runningStatus;
    } else {
      error = "data byte without status";
      return false;
    }
    if (status == 0xFF) {
      runningStatus = 0;
      uint8_t type = 0;
      uint32_t length = 0;
      if (!cursor.Byte(type) || !cursor.VariableLength(length)) {
        error = "bad meta event";
        return false;
      }
      if (type == 0x03 && report.name.empty()) {
        report.name = cursor.Text(std::min<size_t>(length, cursor.Remaining()));
      }
      if (type == 0x51 && length == 3 && cursor.Remaining() >= 3) {
        std::string bytes = cursor.Text(3);
        metas.tempos[tick] = (uint32_t{static_cast<uint8_t>(bytes[0])} << 16) |
                             (uint32_t{static_cast<uint8_t>(bytes[1])} << 8) | static_cast<uint8_t>(bytes[2]);
      }
      if (type == 0x06) {
        metas.markers.push_back({tick, 0.0, cursor.Text(std::min<size_t>(length, cursor.Remaining()))});
      }
      if (type == 0x59 && length == 2 && cursor.Remaining() >= 2) {
        std::string bytes = cursor.Text(2);
        metas.keys.push_back({tick, 0.0, KeyName(static_cast<int8_t>(bytes[0]), bytes[1] != 0)});
      }
      if (!cursor.Skip(length)) {
        error = "meta event runs past chunk";
        return false;
      }
      if (type == 0x2F) {
        sawEnd = true;
      }
      continue;
    }
    if (status == 0xF0 || status == 0xF7) {
      runningStatus = 0;
      uint32_t length = 0;
      if (!cursor.VariableLength(length) || !cursor.Skip(length)) {
        error = "bad sysex event";
        return false;
      }
      continue;
    }
    runningStatus = status;
    int kind = status & 0xF0;
    int channel = status & 0x0F;
    uint8_t data1 = 0;
    uint8_t data2 = 0;
    if (!cursor.Byte(data1) || (data1 & 0x80)) {
      error = "bad channel data";
      return false;
    }
    if (kind != 0xC0 && kind != 0xD0) {
      if (!cursor.Byte(data2) || (data2 & 0x80)) {
        error = "bad channel data";
        return false;
      }
    }
    report.channels.insert(channel);
    if (kind == 0xC0) {
      report.program = data1;
    } else if (kind == 0x90 && data2 > 0) {
      ++sounding[{channel, data1}];
      ++report.noteCount;
      report.lowest = std::min<int>(report.lowest, data1);
      report.highest = std::max<int>(report.highest, data1);
    } else if (kind == 0x80 || kind == 0x90) {
      auto it = sounding.find({channel, data1});
      if (it == sounding.end() || it->second == 0) {
        error = "note-off without note-on";
        return false;
      }
      --it->second;
      report.lastNoteOff = std::max(report.lastNoteOff, tick);
    }
  }
  if (!sawEnd) {
    error = "track has no End of Track";
    return false;
  }
  for (const auto& [key, open] : sounding) {
    report.unmatched += open;
  }
  return true;
}

}  // namespace

FileReport ReadBack(const std::vector<uint8_t>& data) {
  FileReport report;
  Cursor file(data, 0, data.size());
  uint32_t headerLength = 0;
  uint32_t format = 0;
  uint32_t trackCount = 0;
  uint32_t division = 0;
  if (data.size() < 14 || file.Text(4) != "MThd" || !file.Skip(4) || !file.BigEndian(4, headerLength) ||
      headerLength < 6 || !file.BigEndian(2, format) || !file.BigEndian(2, trackCount) ||
      !file.BigEndian(2, division) || !file.Skip(headerLength - 6)) {
    report.errors.push_back("bad header chunk");
    return report;
  }
  report.format = static_cast<int>(format);
  report.ticksPerQuarter = static_cast<int>(division);
  Metas metas;
  for (uint32_t t = 0; t < trackCount; ++t) {
    uint32_t length = 0;
    if (file.AtEnd() || file.Text(4) != "MTrk" || !file.Skip(4) || !file.BigEndian(4, length)) {
      report.errors.push_back("missing track chunk " + std::to_string(t));
      return report;
    }
    size_t begin = file.Position();
    if (!file.Skip(length)) {
      report.errors.push_back("track chunk " + std::to_string(t) + " length runs past the file");
      return report;
    }
    Cursor track(data, begin, begin + length);
    TrackReport trackReport;
    std::string error;
    if (!ReadTrack(track, trackReport, metas, error)) {
      report.errors.push_back("track " + std::to_string(t) + ": " + error);
    }
    if (trackReport.unmatched > 0) {
      report.errors.push_back("track " + std::to_string(t) + ": " + std::to_string(trackReport.unmatched) +
                              " note-ons never released");
    }
    report.lastTick = std::max(report.lastTick, trackReport.lastTick);
    report.lastNoteOff = std::max(report.lastNoteOff, trackReport.lastNoteOff);
    report.tracks.push_back(std::move(trackReport));
  }
  if (!file.AtEnd()) {
    report.errors.push_back("trailing bytes after the last track");
  }

  // Seconds at a tick, walking the tempo map (120 bpm until the first tempo).
  const std::map<int64_t, uint32_t>& tempos = metas.tempos;
  if (!tempos.empty()) {
    report.firstBpm = 60'000'000.0 / tempos.begin()->second;
  }
  const double ticksPerQuarter = report.ticksPerQuarter > 0 ? report.ticksPerQuarter : 1;
  auto secondsAt = [&](int64_t at) {
    double seconds = 0.0;
    int64_t tick = 0;
    uint32_t microsPerQuarter = 500'000;
    for (const auto& [change, value] : tempos) {
      if (change >= at) {
        break;
      }
      seconds += static_cast<double>(change - tick) * microsPerQuarter / 1e6 / ticksPerQuarter;
      tick = change;
      microsPerQuarter = value;
    }
    return seconds + static_cast<double>(at - tick) * microsPerQuarter / 1e6 / ticksPerQuarter;
  };
  report.lengthSeconds = secondsAt(report.lastTick);
  for (std::vector<TimedMeta>* list : {&metas.markers, &metas.keys}) {
    std::stable_sort(list->begin(), list->end(),
                     [](const TimedMeta& a, const TimedMeta& b) { return a.tick < b.tick; });
    for (TimedMeta& meta : *list) {
      meta.seconds = secondsAt(meta.tick);
    }
  }
  report.sections = std::move(metas.markers);
  report.keys = std::move(metas.keys);
  return report;
}

}  // namespace velmora::midi_gen
