// The music as the player hears it, against the story it accompanies: each
// piece rendered offline through the program's own sequencer, each scene's
// reading time estimated from the built-in scenario and the stage table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/scenario/scenario.h"
#include "piece_render.h"
#include "platform/media/fluid_sequencer.h"
#include "platform/media/smf_reader.h"
#include "smf.h"
#include "stage/stage_table.h"

namespace velmora::music_pieces {
namespace {

// A typical reader: 0.12 s a character (UTF-16 units, as the typewriter counts
// them) and 1.5 s a line to take it in and advance.
constexpr double kSecondsPerCharacter = 0.12;
constexpr double kSecondsPerLine = 1.5;
// Every piece outlasts its scene by this much, so that a slow reader or an
// edit of the text does not end the music early.
constexpr double kLengthMargin = 1.2;
constexpr double kLongestPieceSeconds = 6 * 60.0;

bool HaveSoundFont() {
  for (const auto& path : platform::FluidSequencer::DefaultSoundFonts()) {
    if (std::filesystem::exists(path)) return true;
  }
  return false;
}

std::filesystem::path PieceFile(std::string_view stageName) {
  // The stage table names files as ".\sound\tako.mid".
  const std::string_view name = stageName.substr(stageName.find_last_of('\\') + 1);
  return std::filesystem::path(VELMORA_STAGE_DIR) / "sound" / std::string(name);
}

struct Scene {
  int from = 0;  // first line index the piece plays under
  int to = 0;    // one past the last: where the next music action is
};

// Where the stage table starts the piece to play once, up to its next music action.
std::optional<Scene> OnceScene(std::string_view piece) {
  std::map<int, const stage::StageEntry*> music;
  for (const stage::StageRow& row : stage::StageRows()) {
    if (row.entry.bgmActions.empty()) continue;
    for (std::int16_t index : row.indices) music[index] = &row.entry;
  }
  for (auto it = music.begin(); it != music.end(); ++it) {
    const auto& actions = it->second->bgmActions;
    const bool plays = std::any_of(actions.begin(), actions.end(), [&](const stage::BgmAction& a) {
      return a.kind == stage::BgmActionKind::PlayBgmOnce && PieceFile(a.file).filename() == piece;
    });
    if (!plays) continue;
    const auto next = std::next(it);
    return Scene{it->first, next == music.end() ? static_cast<int>(content::ScenarioLines().size()) : next->first};
  }
  return std::nullopt;
}

double ReadingSeconds(const Scene& scene) {
  const std::vector<std::u16string> lines = content::ScenarioLines();
  double seconds = 0.0;
  for (int i = scene.from; i < scene.to; ++i) {
    seconds +=
        kSecondsPerCharacter * static_cast<double>(lines.at(static_cast<std::size_t>(i)).size()) + kSecondsPerLine;
  }
  return seconds;
}

double PieceSeconds(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::optional<platform::SmfPiece> smf = platform::ReadSmf(std::move(bytes));
  return smf ? smf->lengthSeconds : 0.0;
}

std::string TestName(const ::testing::TestParamInfo<const char*>& info) {
  const std::string name = info.param;
  return name.substr(0, name.find('.'));
}

// The sequencer tells a piece over by the length it reads from the file, so
// that is how long the music lasts under its scene.
class OncePieceLength : public ::testing::TestWithParam<const char*> {};

TEST_P(OncePieceLength, OutlastsItsSceneAndStaysUnderSixMinutes) {
  const std::optional<Scene> scene = OnceScene(GetParam());
  ASSERT_TRUE(scene) << "the stage table never plays " << GetParam();
  const double reading = ReadingSeconds(*scene);
  const double length = PieceSeconds(PieceFile(GetParam()));
  EXPECT_GE(length, kLengthMargin * reading)
      << "under lines " << scene->from << "-" << scene->to - 1 << ", read in about " << reading << " s";
  EXPECT_LE(length, kLongestPieceSeconds);
}

INSTANTIATE_TEST_SUITE_P(EveryOncePiece, OncePieceLength,
                         ::testing::Values("siny018.mid", "5x_days.mid", "tako.mid", "tk_free2.mid", "nigiwau.mid"),
                         TestName);

std::size_t Frames(double seconds) { return static_cast<std::size_t>(seconds * kRenderRate); }

// Every piece, rendered once per test process.
class RenderedPiece : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!HaveSoundFont()) GTEST_SKIP() << "no SoundFont installed";
    rendering_ = RenderPiece(PieceFile(GetParam()));
    frames_ = rendering_.stereo.size() / 2;
    ASSERT_GT(frames_, Frames(10.0));
  }
  Rendering rendering_;
  std::size_t frames_ = 0;
};

// Players expect music at about -20 dBFS; peaks keep a decibel of headroom, so nothing clips.
TEST_P(RenderedPiece, PlaysAtAboutMinusTwentyDecibelsWithoutClipping) {
  const double rms = RmsDb(rendering_.stereo, 0, frames_);
  EXPECT_GE(rms, -22.0);
  EXPECT_LE(rms, -18.0);
  EXPECT_LT(PeakDb(rendering_.stereo, 0, frames_), -1.0);
}

INSTANTIATE_TEST_SUITE_P(EveryPiece, RenderedPiece,
                         ::testing::Values("nigiwau.mid", "siny018.mid", "5x_days.mid", "tako.mid", "tk_free2.mid"),
                         TestName);

using OncePieceEnding = RenderedPiece;

// A piece that plays once ends as music ends: its last second is a chord ringing
// away or a fade, never notes cut off at the end of the file.
TEST_P(OncePieceEnding, LastSecondIsADecayingTail) {
  const double piece = RmsDb(rendering_.stereo, 0, frames_);
  constexpr int kWindows = 5;
  const std::size_t window = Frames(1.0) / kWindows;
  const std::size_t lastSecond = frames_ - kWindows * window;
  double previous = RmsDb(rendering_.stereo, lastSecond - window, lastSecond);
  for (int w = 0; w < kWindows; ++w) {
    const std::size_t from = lastSecond + static_cast<std::size_t>(w) * window;
    const double level = RmsDb(rendering_.stereo, from, from + window);
    EXPECT_LE(level, previous + 1.0) << "window " << w << " of the last second";
    previous = level;
  }
  EXPECT_LT(previous, piece - 30.0) << "the last fifth of a second, against the piece's " << piece << " dBFS";
}

INSTANTIATE_TEST_SUITE_P(EveryOncePiece, OncePieceEnding,
                         ::testing::Values("siny018.mid", "5x_days.mid", "tako.mid", "tk_free2.mid"), TestName);

// The quietest 10 ms of [from, to), in dBFS.
double QuietestWindowDb(const std::vector<float>& stereo, std::size_t from, std::size_t to) {
  const std::size_t window = Frames(0.01);
  double quietest = 0.0;
  for (std::size_t at = from; at + window <= to; at += window)
    quietest = std::min(quietest, RmsDb(stereo, at, at + window));
  return quietest;
}

// The opening piece loops: the watcher finds it over at its next tick, up to a second
// after its end, and starts it again. Its last chord rings on through that second, so
// the music does not sink between the last bar and the first. The worst phase is a tick
// just before the end, which finds the piece still playing: the restart comes a whole
// second later.
TEST(OpeningLoop, LastChordRingsUntilTheWatcherStartsItAgain) {
  if (!HaveSoundFont()) GTEST_SKIP() << "no SoundFont installed";
  const std::filesystem::path file = PieceFile(R"(.\sound\nigiwau.mid)");
  const double length = PieceSeconds(file);
  // Where the sequencer counts the piece over.
  const auto end = static_cast<std::size_t>(std::ceil(length * kRenderRate));
  const LoopRendering loop = RenderLooped(file, length + 3.0, (end - 1) % kRenderRate);
  ASSERT_GE(loop.starts.size(), 2u);
  const std::size_t restart = loop.starts[1];
  ASSERT_GE(restart, end + Frames(0.99)) << "the tick missed the worst phase";
  const double piece = RmsDb(loop.stereo, 0, end);
  const double seam = QuietestWindowDb(loop.stereo, end - Frames(2.0), restart + Frames(0.3));
  EXPECT_GE(seam, piece - 20.0) << seam << " against the piece's " << piece << " dBFS";
}

// When the reading reaches a line, at the reading pace, from the start of its scene.
double SecondsIntoScene(const Scene& scene, int line) { return ReadingSeconds(Scene{scene.from, line}); }

// Where a scene turns, the music turns with it, heard as a change of level between two
// stretches of lines read at the reading pace from the start of the piece's scene.
struct SceneTurn {
  const char* name;
  const char* piece;
  int softFrom, softTo;  // lines; kSceneEdge is the scene's first or one past its last
  int loudFrom, loudTo;
  double decibels;  // how much quieter the soft stretch is, at least
};
constexpr int kSceneEdge = -1;

void PrintTo(const SceneTurn& turn, std::ostream* out) { *out << turn.name; }

// Under the festival the opening piece plays once: from the climb to the hill (line 290)
// to the end of the scene the festival falls away behind the two. Rusa's theme stays
// gentle under her story at the station (209-221) and lifts as the two come down to the
// harbour and the arcade (222 on).
constexpr SceneTurn kSceneTurns[] = {
    {"FestivalFallsAwayFromTheClimbToTheHill", "nigiwau.mid", 290, kSceneEdge, kSceneEdge, 290, 6.0},
    {"RusasThemeLiftsAtTheHarbour", "tako.mid", 209, 222, 222, kSceneEdge, 2.0},
};

class MusicFollowsTheScene : public ::testing::TestWithParam<SceneTurn> {};

TEST_P(MusicFollowsTheScene, ChangesLevelWhereTheSceneTurns) {
  if (!HaveSoundFont()) GTEST_SKIP() << "no SoundFont installed";
  const SceneTurn& turn = GetParam();
  const std::optional<Scene> scene = OnceScene(turn.piece);
  ASSERT_TRUE(scene) << "the stage table never plays " << turn.piece << " once";
  const Rendering rendering = RenderPiece(PieceFile(turn.piece));
  auto line = [](int given, int edge) { return given == kSceneEdge ? edge : given; };
  const int softFrom = line(turn.softFrom, scene->from), softTo = line(turn.softTo, scene->to);
  const int loudFrom = line(turn.loudFrom, scene->from), loudTo = line(turn.loudTo, scene->to);
  auto frame = [&](int at) { return Frames(SecondsIntoScene(*scene, at)); };
  const double soft = RmsDb(rendering.stereo, frame(softFrom), frame(softTo));
  const double loud = RmsDb(rendering.stereo, frame(loudFrom), frame(loudTo));
  EXPECT_LE(soft, loud - turn.decibels) << "lines " << softFrom << "-" << softTo - 1 << " at " << soft
                                        << " dBFS, lines " << loudFrom << "-" << loudTo - 1 << " at " << loud;
}

INSTANTIATE_TEST_SUITE_P(OncePieces, MusicFollowsTheScene, ::testing::ValuesIn(kSceneTurns),
                         [](const ::testing::TestParamInfo<SceneTurn>& info) { return std::string(info.param.name); });

std::optional<midi_gen::FileReport> ReadPiece(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  midi_gen::FileReport report = midi_gen::ReadBack(bytes);
  if (!report.errors.empty()) return std::nullopt;
  return report;
}

// The staging sheet shows under every line which section plays: every piece names its
// sections in short lowercase words, from its first tick, in order, and each is a real
// part of a composition that also changes key.
class PieceSections : public ::testing::TestWithParam<const char*> {};

TEST_P(PieceSections, AreNamedInOrderAndTheMusicChangesKey) {
  const std::optional<midi_gen::FileReport> report = ReadPiece(PieceFile(GetParam()));
  ASSERT_TRUE(report);
  const std::vector<midi_gen::TimedMeta>& sections = report->sections;
  EXPECT_GE(sections.size(), 8u);
  EXPECT_LE(sections.size(), 20u);
  ASSERT_FALSE(sections.empty());
  EXPECT_EQ(sections.front().tick, 0);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const std::string& name = sections[i].text;
    const bool plain = !name.empty() && name.size() <= 16 && name.front() >= 'a' && name.front() <= 'z' &&
                       std::all_of(name.begin(), name.end(),
                                   [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
    EXPECT_TRUE(plain) << "section " << i << " '" << name << "'";
    if (i > 0) {
      EXPECT_GT(sections[i].tick, sections[i - 1].tick) << name;
    }
    // A section is something heard: at least eight seconds of it before the piece ends.
    EXPECT_LT(sections[i].seconds + 8.0, report->lengthSeconds) << name;
  }
  const bool changesKey = std::any_of(report->keys.begin(), report->keys.end(), [&](const midi_gen::TimedMeta& key) {
    return key.text != report->keys.front().text;
  });
  EXPECT_TRUE(changesKey);
}

INSTANTIATE_TEST_SUITE_P(EveryPiece, PieceSections,
                         ::testing::Values("nigiwau.mid", "siny018.mid", "5x_days.mid", "tako.mid", "tk_free2.mid"),
                         TestName);

// The everyday comedy of the second day ends before Nesra's serious advice (line 181):
// by then the piece has turned to its reflective coda.
TEST(SchoolDay, TurnsToItsCodaForNesrasAdvice) {
  constexpr int kAdvice = 181;
  const std::optional<Scene> scene = OnceScene("5x_days.mid");
  ASSERT_TRUE(scene);
  const std::optional<midi_gen::FileReport> report = ReadPiece(PieceFile(R"(.\sound\5x_days.mid)"));
  ASSERT_TRUE(report);
  const auto coda = std::find_if(report->sections.begin(), report->sections.end(),
                                 [](const midi_gen::TimedMeta& section) { return section.text == "coda"; });
  ASSERT_NE(coda, report->sections.end());
  const double advice = SecondsIntoScene(*scene, kAdvice);
  EXPECT_LE(coda->seconds, advice);
  EXPECT_GE(coda->seconds, SecondsIntoScene(*scene, kAdvice - 1));
}

}  // namespace
}  // namespace velmora::music_pieces
