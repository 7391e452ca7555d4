// The host as the program sees it: one window with its surface, labels and
// timers, the display, pictures and media commands. The SDL host runs the
// real program; the fake host runs the tests on a manual clock.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/image.h"
#include "platform/media.h"
#include "platform/rect.h"
#include "platform/surface.h"
#include "platform/timer_queue.h"

namespace velmora::platform {

struct FontSpec {
  std::string face;  // the face the window description asks for
  int pixelSize = 0;
  bool bold = false;
};

// A text label above the surface: white text on a transparent background, left
// aligned from the top-left, wrapped at its width and cut at its bottom edge.
struct LabelDesc {
  std::string name;
  std::u16string caption;
  Rect rect;
  FontSpec font;
  // Where not 0, how far from the left edge the text may reach: a label
  // wider than the frame drawn around it keeps its text inside the frame.
  int textWidth = 0;
};

using LabelId = int;

// How a label that answers the pointer looks: as described, lit while the
// pointer is over it, or pressed while a button is held on it.
enum class LabelLook : std::uint8_t { Plain, Hovered, Pressed };

// One line of the history the reader can look back through.
struct BacklogEntry {
  std::u16string_view speaker;  // empty for narration
  std::u16string_view text;
};

// The handlers of the window's events; the host calls them one at a time, each
// to its end.
class WindowHandler {
 public:
  virtual ~WindowHandler() = default;
  virtual void OnLoad() = 0;
  virtual void OnUnload() = 0;
  virtual void OnKeyDown() = 0;
  virtual void OnMouseDown() = 0;  // a press on the window outside every label
  virtual void OnLabelClick(LabelId label) = 0;
  virtual void OnTimer(TimerId timer) = 0;
  // The wheel turned `notches` away from the reader (less than 0: towards).
  virtual void OnWheel(int notches) { (void)notches; }
  // The pointer moved, or its first button went down or up: where it is on
  // the picture, (-1, -1) once it has left it, and whether that button is held.
  virtual void OnPointer(int x, int y, bool held) { (void)x, (void)y, (void)held; }
};

// Taking the screen for the window and giving it back.
class Display {
 public:
  virtual ~Display() = default;
  virtual void SetCooperativeLevel(int flags) = 0;  // 17: full screen exclusive; 8: normal
  virtual void SetDisplayMode(int width, int height, int bitsPerPixel) = 0;
  virtual void RestoreDisplayMode() = 0;
};

constexpr int kCooperativeFullscreenExclusive = 17;
constexpr int kCooperativeNormal = 8;

class Host {
 public:
  virtual ~Host() = default;

  // The window.
  virtual Surface& surface() = 0;
  virtual LabelId AddLabel(const LabelDesc& desc) = 0;
  virtual void SetCaption(LabelId label, std::u16string_view caption) = 0;
  // The typewriter's caption: the first `shown` code units of `whole`. A host
  // that breaks text into lines places it as the whole line will stand, so a
  // character once shown does not move as the rest is typed.
  virtual void SetTypedCaption(LabelId label, std::u16string_view whole, std::size_t shown) {
    SetCaption(label, whole.substr(0, std::min(shown, whole.size())));
  }
  virtual const std::u16string& Caption(LabelId label) const = 0;
  virtual void SetLabelLook(LabelId label, LabelLook look) = 0;
  // A small white marker, blinking about once a second, just after the last
  // character of the label's text; drawn above the surface.
  virtual void SetWaitMarker(LabelId label, bool shown) = 0;
  // The history over the whole picture, above everything else: `entries` are
  // the lines from the first on, the last one at the bottom, each wrapped as
  // the label `layoutOf` wraps its text. Shown until HideBacklog.
  virtual void ShowBacklog(LabelId layoutOf, std::span<const BacklogEntry> entries) = 0;
  virtual void HideBacklog() = 0;
  virtual TimerId AddTimer(Millis intervalMs, bool enabled) = 0;
  virtual void SetTimerEnabled(TimerId timer, bool enabled) = 0;
  virtual bool TimerEnabled(TimerId timer) const = 0;
  virtual void Refresh() = 0;
  // Ends the window once the running handler returns: the unload handler runs
  // and the event loop stops.
  virtual void Close() = 0;
  // Lets the window system's waiting events be taken once; no handler runs.
  virtual void DoEvents() = 0;

  // The program.
  virtual bool OtherInstanceRunning() = 0;
  virtual std::unique_ptr<Display> CreateDisplay() = 0;         // throws FatalError
  virtual Image LoadPicture(std::string_view windowsPath) = 0;  // throws FatalError
  virtual Media& media() = 0;

  // Runs the window: the load handler, then events until Close. Returns the
  // exit status.
  virtual int Run(WindowHandler& handler) = 0;

  // The end of a run that failed: gives the screen back and reports the
  // message as "velmora: <message>" on stderr, and wherever else the host
  // shows such a report. Throws nothing.
  virtual void ReportFatal(std::string_view message) = 0;
};

}  // namespace velmora::platform
