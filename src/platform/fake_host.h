// A host for tests: a manual clock, input by method call, pictures made up from
// their names, the real media commands over a sequencer that only records, a
// log of every platform call in the order it came, and beside it what is drawn
// above the surface.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/media/media_interpreter.h"
#include "platform/media/sequencer.h"

namespace velmora::platform {

// A sequencer that plays nothing and remembers what it was asked: which
// pieces are open, from which file, and whether each plays.
class RecordingSequencer final : public Sequencer {
 public:
  OpenResult Open(const std::filesystem::path& file) override;
  bool PlayFromStart(Piece piece) override;
  void Stop(Piece piece) override;
  void Close(Piece piece) override;
  bool IsFinished(Piece piece) override;

  struct Entry {
    std::string file;  // the host path, as the interpreter resolved it
    bool playing = false;
  };
  // Open pieces by id, in the order they were opened.
  std::map<Piece, Entry> pieces;

 private:
  Piece next_ = 1;
};

// The media commands as the program's own interpreter answers them, over the
// recording sequencer; every command is kept, in order.
class FakeMedia : public Media {
 public:
  explicit FakeMedia(std::vector<std::string>& log);

  std::uint32_t SendString(std::string_view command, char* reply, std::uint32_t replyLength,
                           std::uintptr_t notifyWindow) override;

  // The piece that plays comes to its end.
  void FinishPiece();
  bool open() const { return !sequencer_->pieces.empty(); }
  bool playing() const;
  // The host path of the piece opened last and still open; empty when none is.
  std::string openFile() const;
  // Every command sent, in order.
  const std::vector<std::string>& commands() const { return commands_; }
  void ClearCommands() { commands_.clear(); }

 private:
  FakeMedia(std::vector<std::string>& log, std::unique_ptr<RecordingSequencer> sequencer);

  std::vector<std::string>& log_;
  std::vector<std::string> commands_;
  RecordingSequencer* sequencer_;  // owned by the interpreter
  MediaInterpreter interpreter_;
};

class FakeHost : public Host {
 public:
  FakeHost();

  // Host.
  Surface& surface() override { return surface_; }
  LabelId AddLabel(const LabelDesc& desc) override;
  void SetCaption(LabelId label, std::u16string_view caption) override;
  const std::u16string& Caption(LabelId label) const override {
    return labels_.at(static_cast<std::size_t>(label)).caption;
  }
  TimerId AddTimer(Millis intervalMs, bool enabled) override;
  void SetTimerEnabled(TimerId timer, bool enabled) override;
  bool TimerEnabled(TimerId timer) const override { return timers_.Enabled(timer); }
  void SetLabelLook(LabelId label, LabelLook look) override { looks_[label] = look; }
  void SetWaitMarker(LabelId label, bool shown) override { markers_[label] = shown; }
  void ShowBacklog(LabelId layoutOf, std::span<const BacklogEntry> entries) override;
  void HideBacklog() override { backlog_.reset(); }
  void Refresh() override;
  void Close() override;
  void DoEvents() override;
  bool OtherInstanceRunning() override;
  std::unique_ptr<Display> CreateDisplay() override;
  Image LoadPicture(std::string_view windowsPath) override;
  Media& media() override { return media_; }
  // Runs the load handler (and the unload handler if it closed the window);
  // events then come from the methods below.
  int Run(WindowHandler& handler) override;
  // Records the report in the log and in fatalReports; writes nothing.
  void ReportFatal(std::string_view message) override;

  // The test's side.
  void PressKey();
  // A press at (x, y): over a label it is that label's click, else the window's mouse-down.
  void PressMouse(int x, int y);
  void ClickLabel(LabelId label);
  void TurnWheel(int notches);
  // The pointer at (x, y) of the picture, its first button held or not.
  void MovePointer(int x, int y, bool held = false);
  // Lets `ms` milliseconds pass, running every timer tick that falls due, in order.
  void AdvanceMs(Millis ms);
  Millis now() const { return now_; }

  bool ended() const { return ended_; }
  const LabelDesc& label(LabelId id) const { return labels_.at(static_cast<std::size_t>(id)); }
  LabelId LabelNamed(std::string_view name) const;
  int refreshCount() const { return refreshCount_; }
  // What the window looks like above the surface: these are not logged.
  LabelLook look(LabelId label) const { return looks_.contains(label) ? looks_.at(label) : LabelLook::Plain; }
  bool waitMarker(LabelId label) const { return markers_.contains(label) && markers_.at(label); }
  struct ShownEntry {
    std::u16string speaker, text;
    bool operator==(const ShownEntry&) const = default;
  };
  // The history shown, its last entry at the bottom; none while it is hidden.
  const std::optional<std::vector<ShownEntry>>& backlog() const { return backlog_; }
  LabelId backlogLayout() const { return backlogLayout_; }
  FakeMedia& fakeMedia() { return media_; }

  // The made-up picture for a file: a smooth pattern unique to its name, so a
  // test can tell which file the surface shows.
  static Image PictureFor(std::string_view windowsPath);

  std::vector<std::string> log;
  bool otherInstance = false;
  bool displayFails = false;
  std::set<std::string> missingPictures;
  std::vector<std::string> picturesLoaded;
  std::vector<std::string> fatalReports;

 private:
  void Dispatch(void (WindowHandler::*event)());
  void AfterHandler();

  Surface surface_;
  std::vector<LabelDesc> labels_;
  TimerQueue timers_;
  FakeMedia media_;
  WindowHandler* handler_ = nullptr;
  Millis now_ = 0;
  bool closeRequested_ = false;
  bool ended_ = false;
  int refreshCount_ = 0;
  std::map<LabelId, LabelLook> looks_;
  std::map<LabelId, bool> markers_;
  std::optional<std::vector<ShownEntry>> backlog_;
  LabelId backlogLayout_ = -1;
};

}  // namespace velmora::platform
