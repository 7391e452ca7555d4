// The message engine: the scenario's lines, the typewriter that shows the
// current one a character per tick, the reader's advance, and skip mode.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/host.h"

namespace velmora::engine {

constexpr std::int16_t msgEnd = 313;      // one past the last scenario line
constexpr std::int16_t kLastEntry = 500;  // the store holds entries 0 to 500
constexpr std::size_t kStoreSize = kLastEntry + 1;

// The controls the engine works on, lent by the window, and the stage update
// it runs after every move.
struct MessageWindow {
  platform::Host& host;
  platform::LabelId lbeMsgbox;
  platform::LabelId lbeSkip;
  platform::TimerId timMsg;
  platform::TimerId timMsgSkip;
  std::function<void(std::int16_t msgPos)> updateStage;
};

class MessageEngine {
 public:
  explicit MessageEngine(MessageWindow window) : window_(std::move(window)) {}

  // Start-up's fill: entries 0 upwards in index order.
  void FillLines(std::span<const std::u16string> lines);

  void TypewriterTick();
  void AdvanceMessage();
  void SkipClick();
  void SkipTick();

  // Starts the line at `index` afresh from its first character, leaving skip
  // mode as an advance does; the stage is the caller's to rebuild.
  void RestartAt(std::int16_t index);

  // The index of the line on screen: `msgPos`, but during skip the one before
  // it, which the label shows while the stage is up for `msgPos`.
  std::int16_t ShownLine() const { return shownLine_; }

  std::array<std::u16string, kStoreSize> msgLines;
  std::u16string msgShown;
  std::int16_t msgCount = 0;
  std::int16_t msgPos = 0;
  std::int16_t msgDone = 0;
  std::int16_t skipOn = 0;

 private:
  const std::u16string& CurrentLine() const { return msgLines[static_cast<std::size_t>(msgPos)]; }
  void EndSkip();
  void ShowLine(std::u16string_view caption, std::int16_t index);

  MessageWindow window_;
  std::int16_t shownLine_ = 0;
};

// Equal ignoring letter case, as the typewriter compares what it has shown
// with the whole line.
bool TextEquals(std::u16string_view a, std::u16string_view b);

}  // namespace velmora::engine
