// A host for tests: a manual clock, input by method call, pictures made up from
// their names, a media device that only records, and a log of every platform
// call in the order it came.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/host.h"

namespace velmora::platform {

// Models one device under an alias, enough to drive the music module: open,
// play, stop, close and status answer as the real interpreter does.
class FakeMedia : public Media {
 public:
  explicit FakeMedia(std::vector<std::string>& log) : log_(log) {}

  std::uint32_t SendString(std::string_view command, char* reply, std::uint32_t replyLength,
                           std::uintptr_t notifyWindow) override;

  // The piece that plays comes to its end.
  void FinishPiece() { playing_ = false; }
  bool open() const { return open_; }
  bool playing() const { return open_ && playing_; }
  const std::string& openFile() const { return file_; }
  // Every command sent, in order.
  const std::vector<std::string>& commands() const { return commands_; }
  void ClearCommands() { commands_.clear(); }
  // Files whose open fails, as a missing MIDI file does.
  std::set<std::string> unopenable;

 private:
  std::vector<std::string>& log_;
  std::vector<std::string> commands_;
  bool open_ = false;
  bool playing_ = false;
  std::string file_;
};

class FakeHost : public Host {
 public:
  FakeHost();

  // Host.
  Surface& surface() override { return surface_; }
  LabelId AddLabel(const LabelDesc& desc) override;
  void SetCaption(LabelId label, std::u16string_view caption) override;
  const std::u16string& Caption(LabelId label) const override { return labels_.at(static_cast<std::size_t>(label)).caption; }
  TimerId AddTimer(Millis intervalMs, bool enabled) override;
  void SetTimerEnabled(TimerId timer, bool enabled) override;
  bool TimerEnabled(TimerId timer) const override { return timers_.Enabled(timer); }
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
  // Lets `ms` milliseconds pass, running every timer tick that falls due, in order.
  void AdvanceMs(Millis ms);
  Millis now() const { return now_; }

  bool ended() const { return ended_; }
  const LabelDesc& label(LabelId id) const { return labels_.at(static_cast<std::size_t>(id)); }
  LabelId LabelNamed(std::string_view name) const;
  int refreshCount() const { return refreshCount_; }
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
};

}  // namespace velmora::platform
