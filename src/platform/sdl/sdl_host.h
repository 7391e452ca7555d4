// The host players run: one borderless window covering the screen on SDL2,
// an event loop that sleeps until the next input or timer tick, labels drawn
// with SDL2_ttf, JPEG pictures, the single-instance lock and the fatal report.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/host.h"

namespace velmora::platform {

class SdlHost : public Host {
 public:
  // `windowTitle`, UTF-8, names the window and the fatal error's box.
  SdlHost(std::string windowTitle, std::unique_ptr<Media> media);
  ~SdlHost() override;

  Surface& surface() override;
  LabelId AddLabel(const LabelDesc& desc) override;
  void SetCaption(LabelId label, std::u16string_view caption) override;
  void SetTypedCaption(LabelId label, std::u16string_view whole, std::size_t shown) override;
  const std::u16string& Caption(LabelId label) const override;
  void SetLabelLook(LabelId label, LabelLook look) override;
  void SetWaitMarker(LabelId label, bool shown) override;
  void ShowBacklog(LabelId layoutOf, std::span<const BacklogEntry> entries) override;
  void HideBacklog() override;
  TimerId AddTimer(Millis intervalMs, bool enabled) override;
  void SetTimerEnabled(TimerId timer, bool enabled) override;
  bool TimerEnabled(TimerId timer) const override;
  void Refresh() override;
  void Close() override;
  void DoEvents() override;
  bool OtherInstanceRunning() override;
  std::unique_ptr<Display> CreateDisplay() override;
  Image LoadPicture(std::string_view windowsPath) override;
  Media& media() override;
  int Run(WindowHandler& handler) override;

  // The end of a run that failed: gives the screen back, writes
  // "velmora: <message>" on stderr and, if the window had been seen, shows the
  // message in a box, during which SIGINT, SIGTERM and SIGHUP end the program
  // with status 1 at once. A failure in start-up shows no box and ends at once.
  void ReportFatal(std::string_view message) override;

  // How many times the window has been presented, for tests.
  int presentCount() const;
  // How many lines of label text have been rendered, for tests: a line whose
  // text stays the same is rendered once.
  int linesRendered() const;
  // How many pixels of the screen have been sent to the display, for tests.
  std::int64_t pixelsSent() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

std::unique_ptr<SdlHost> CreateSdlHost(std::string windowTitle, std::unique_ptr<Media> media);

// What the host needs of the process's environment, set before any thread
// starts: which of SDL's video drivers may start, and on X11 that the input
// method reads no compose table (see video_route.h).
void PrepareHostEnvironment();

}  // namespace velmora::platform
