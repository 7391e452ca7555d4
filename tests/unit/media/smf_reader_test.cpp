#include "platform/media/smf_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/smf_writer.h"

namespace velmora::platform {
namespace {

using testing::Smf;
using testing::Track;

TEST(SmfReader, LengthIsTheTimeOfTheLastEventAlongTheTempoMap) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
    double seconds;
  };
  const Case cases[] = {
      {"three quarters at 120 bpm", testing::ThreeNotes(), 1.5},
      {"default tempo when none is given", Smf({Track().Note(0, 0, 60, 960).End()}, 0), 1.0},
      {"tempo in the conductor track applies to the others",
       Smf({Track().Tempo(480, 250'000).End(), Track().Note(0, 0, 60, 960).End()}), 0.5 + 0.25},
      {"a late end of track counts", Smf({Track().Note(0, 0, 60, 240).End(1680)}, 0), 2.0},
      {"division scales ticks", Smf({Track().Note(0, 0, 60, 96).End()}, 0, 96), 0.5},
  };
  for (const Case& c : cases) {
    const auto piece = ReadSmf(c.file);
    ASSERT_TRUE(piece) << c.what;
    EXPECT_NEAR(piece->lengthSeconds, c.seconds, 1e-9) << c.what;
  }
}

TEST(SmfReader, RejectsWhatDoesNotPlayFaithfully) {
  const std::vector<std::uint8_t> good = testing::ThreeNotes();
  std::vector<std::uint8_t> random(4096);
  std::mt19937 generator(7);
  for (auto& b : random) b = static_cast<std::uint8_t>(generator());
  std::vector<std::uint8_t> randomAfterHeader(good.begin(), good.begin() + 22);
  randomAfterHeader.insert(randomAfterHeader.end(), random.begin(), random.end());
  std::vector<std::uint8_t> hugeTrackLength = good;
  hugeTrackLength[18] = 0x7F;  // the track claims far more bytes than the file has
  std::vector<std::uint8_t> manyTicks;
  {
    Track track;
    for (int i = 0; i < 40; ++i) track.Event(0x0FFFFFFF, {0x90, 60, 0});
    manyTicks = Smf({track.End()}, 0);
  }

  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
  };
  const Case cases[] = {
      {"empty", {}},
      {"not MIDI", std::vector<std::uint8_t>{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 0, 0}},
      {"random bytes", random},
      {"random bytes after a good header", randomAfterHeader},
      {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
      {"track longer than the file", hugeTrackLength},
      {"a track cut inside an event", Smf({Track().Note(0, 0, 60, 480).Raw({0x00, 0x90, 60})}, 0)},
      {"RMID without its data chunk", testing::Rmid(good, "INFO")},
      {"RMID whose data is not MIDI", testing::Rmid(random, "data")},
      {"fewer tracks than the header says", [&] {
         auto file = good;
         file[11] = 2;
         return file;
       }()},
      {"format 2", Smf({Track().End()}, 2)},
      {"frame-based division", Smf({Track().End()}, 0, 0xE728)},
      {"division 0", Smf({Track().End()}, 0, 0)},
      {"too many tracks", Smf(std::vector<Track>(kMaxSmfTracks + 1, Track().End()))},
      {"running status with nothing to run", Smf({Track().Event(0, {60, 100}).End()}, 0)},
      {"data byte with the high bit set", Smf({Track().Event(0, {0x90, 0xBC, 100}).End()}, 0)},
      {"real-time byte in a track", Smf({Track().Event(0, {0xF8}).End()}, 0)},
      {"tempo of two bytes", Smf({Track().Event(0, {0xFF, 0x51, 0x02, 0x07, 0xA1}).End()}, 0)},
      {"more ticks than the player counts", manyTicks},
      {"too big", std::vector<std::uint8_t>(kMaxSmfBytes + 1, 0)},
  };
  for (const Case& c : cases) EXPECT_FALSE(ReadSmf(c.file)) << c.what;
}

// groups of `notes` notes (a note-on and its note-off at once) every
// `everyTicks` ticks, at 120 bpm and 480 ticks per quarter: 960 ticks a second.
std::vector<std::uint8_t> NoteGroups(int groups, int notes, std::uint32_t everyTicks) {
  Track track;
  for (int g = 0; g < groups; ++g) {
    for (int n = 0; n < notes; ++n) track.Note(n == 0 && g > 0 ? everyTicks : 0, n % 16, 36 + n % 60, 0);
  }
  return Smf({track.End()}, 0);
}

// Files well under the size limit that still ask for more than can be played:
// the player would keep the window's thread and the synthesizer busy for
// seconds. Each is refused as a bad file; just below each limit plays.
TEST(SmfReader, RefusesAPieceDenserThanCanBePlayedAndAcceptsOneJustInside) {
  const auto controllers = [](std::size_t events) {
    Track track;
    for (std::size_t i = 0; i + 1 < events; ++i) track.Event(1, {0xB0, 7, 100});
    return Smf({track.End()}, 0);  // the end of track is an event too
  };
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
    bool plays;
  };
  const Case cases[] = {
      {"note events at one instant at the limit", NoteGroups(1, kMaxNoteEventsPerSecond / 2, 0), true},
      {"one note event more at that instant",
       [] {
         Track track;
         for (std::uint64_t n = 0; n < kMaxNoteEventsPerSecond / 2; ++n) track.Note(0, 0, 60, 0);
         return Smf({track.Event(0, {0x90, 61, 100}).End(480)}, 0);
       }(),
       false},
      {"9,000 note events in every second, for three seconds", NoteGroups(30, 450, 96), true},
      {"11,000 note events within 0.55 s", NoteGroups(11, 500, 48), false},
      {"the most events the player is given", controllers(kMaxSmfEvents), true},
      {"one event more", controllers(kMaxSmfEvents + 1), false},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadSmf(c.file).has_value(), c.plays) << c.what;
}

TEST(SmfReader, AcceptsRunningStatusAndSkipsUnknownChunks) {
  std::vector<std::uint8_t> file = Smf({Track().Event(0, {0x90, 60, 100}).Event(480, {60, 0}).End()}, 0);
  const std::vector<std::uint8_t> alien = {'X', 'F', 'I', 'R', 0, 0, 0, 2, 1, 2};
  file.insert(file.begin() + 14, alien.begin(), alien.end());
  const auto piece = ReadSmf(file);
  ASSERT_TRUE(piece);
  EXPECT_NEAR(piece->lengthSeconds, 0.5, 1e-9);
}

TEST(SmfReader, RaisesTooFastTemposInTheEventsTimes) {
  const auto piece = ReadSmf(Smf({Track().Tempo(0, 0).Note(0, 0, 60, 480).End()}, 0));
  ASSERT_TRUE(piece);
  EXPECT_NEAR(piece->lengthSeconds, kMinTempoUs / 1e6, 1e-9);
  ASSERT_EQ(piece->events.size(), 2u);
  EXPECT_NEAR(piece->events[1].seconds, kMinTempoUs / 1e6, 1e-9);
}

// What the synthesizer is sent: every channel and system-exclusive message at
// its time along the tempo map, in time order, those of one time in track
// order; meta events (the tempo, markers, the end of track) stay out.
TEST(SmfReader, GivesEveryMessageAtItsTimeInOrder) {
  const auto file = Smf({
      Track().Tempo(0, 500'000).Event(0, {0xFF, 0x06, 0x01, 'A'}).Tempo(960, 250'000).End(),
      Track().Program(0, 1, 40).Note(480, 1, 67, 960, 90).SysEx(0, {0x7E, 0x7F, 0x09, 0x01, 0xF7}).End(),
      Track().Event(480, {0xE2, 0x00, 0x50}).Event(0, {0xB2, 7, 100}).End(),
  });
  const auto piece = ReadSmf(file);
  ASSERT_TRUE(piece);
  struct Expected {
    double seconds;
    std::uint8_t status;
    std::uint8_t a, b;
  };
  // 480 ticks at 120 bpm are 0.5 s; from tick 960 on, 240 bpm.
  const Expected expected[] = {
      {0.0, 0xC1, 40, 0},  {0.5, 0x91, 67, 90}, {0.5, 0xE2, 0x00, 0x50},
      {0.5, 0xB2, 7, 100}, {1.25, 0x81, 67, 0}, {1.25, 0xF0, 0, 0},
  };
  ASSERT_EQ(piece->events.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const SmfEvent& event = piece->events[i];
    EXPECT_NEAR(event.seconds, expected[i].seconds, 1e-9) << i;
    EXPECT_EQ(event.status, expected[i].status) << i;
    if (event.status != 0xF0) {
      EXPECT_EQ(event.data[0], expected[i].a) << i;
      EXPECT_EQ(event.data[1], expected[i].b) << i;
    }
  }
  const SmfEvent& sysex = piece->events.back();
  EXPECT_EQ(std::vector<std::uint8_t>(piece->bytes.begin() + sysex.sysexAt,
                                      piece->bytes.begin() + sysex.sysexAt + sysex.sysexLength),
            (std::vector<std::uint8_t>{0x7E, 0x7F, 0x09, 0x01}))
      << "without its F0 and F7";
}

// Files that are valid and that FluidSynth's own player played silent: read
// here, they give the same events as the plain file they differ from.
TEST(SmfReader, ReadsTheFilesFluidSynthsPlayerLeftSilent) {
  const auto plain = testing::ThreeNotes();
  const auto expected = ReadSmf(plain);
  ASSERT_TRUE(expected);
  for (const auto& c : testing::FilesFluidSynthsPlayerLeftSilent()) {
    SCOPED_TRACE(c.what);
    const auto piece = ReadSmf(c.file);
    ASSERT_TRUE(piece);
    EXPECT_NEAR(piece->lengthSeconds, expected->lengthSeconds, 1e-9);
    ASSERT_EQ(piece->events.size(), expected->events.size());
    for (std::size_t i = 0; i < piece->events.size(); ++i) {
      EXPECT_EQ(piece->events[i].seconds, expected->events[i].seconds) << i;
      EXPECT_EQ(piece->events[i].status, expected->events[i].status) << i;
      EXPECT_EQ(piece->events[i].data, expected->events[i].data) << i;
    }
  }
}

TEST(SmfReader, CapsTheLengthOfAnAbsurdlySlowPiece) {
  const auto piece = ReadSmf(Smf({Track().Tempo(0, 0xFFFFFF).Note(0, 0, 60, 0x0FFFFFFF).End()}, 0, 1));
  ASSERT_TRUE(piece);
  EXPECT_EQ(piece->lengthSeconds, kMaxPieceSeconds);
}

TEST(SmfReader, ListsTheInstrumentsProgramChangesSelect) {
  const auto piece = ReadSmf(Smf({
      Track().Event(0, {0xB0, 0, 8}).Program(0, 0, 24).Program(480, 3, 40).End(),
      Track().Event(0, {0xB9, 0, 5}).Program(0, 9, 16).Note(0, 9, 36, 240).End(),
  }));
  ASSERT_TRUE(piece);
  // Channel 0 may play bank 8 or bank 0, depending on when the bank select lands;
  // the percussion channel ignores bank select.
  EXPECT_EQ(piece->presets, (std::vector<SmfPreset>{{0, 24, false}, {0, 40, false}, {8, 24, false}, {128, 16, true}}));
}

// Sections named by marker events, timed along the tempo map whichever track
// holds them, in time order, and a marker of zero length kept as empty text.
TEST(SmfReader, TimesTheMarkersAlongTheTempoMap) {
  Track conductor;
  conductor.Tempo(0, 500'000).Event(0, {0xFF, 0x06, 5, 'i', 'n', 't', 'r', 'o'});
  conductor.Tempo(960, 250'000).Event(480, {0xFF, 0x06, 4, 'c', 'o', 'd', 'a'}).End();
  Track notes;
  notes.Event(1440, {0xFF, 0x06, 5, 'v', 'e', 'r', 's', 'e'}).Note(0, 0, 60, 960).Event(0, {0xFF, 0x06, 0}).End();
  const auto piece = ReadSmf(Smf({conductor, notes}));
  ASSERT_TRUE(piece);
  // 960 ticks at 120 bpm are 1 s; from there a quarter is 0.25 s.
  EXPECT_EQ(piece->markers, (std::vector<SmfMarker>{{0.0, "intro"}, {1.25, "coda"}, {1.25, "verse"}, {1.75, ""}}));
  EXPECT_TRUE(ReadSmf(testing::ThreeNotes())->markers.empty());
}

}  // namespace
}  // namespace velmora::platform
