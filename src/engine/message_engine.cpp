#include "engine/message_engine.h"

#include <algorithm>

namespace velmora::engine {

namespace {

char16_t FoldCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + (u'a' - u'A'));
  if (c >= u'Ａ' && c <= u'Ｚ') return static_cast<char16_t>(c + (u'ａ' - u'Ａ'));
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 0x20);
  return c;
}

}  // namespace

bool TextEquals(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

void MessageEngine::FillLines(std::span<const std::u16string> lines) {
  const std::size_t n = std::min(lines.size(), static_cast<std::size_t>(msgEnd));
  for (std::size_t i = 0; i < n; ++i) msgLines[i] = lines[i];
}

void MessageEngine::TypewriterTick() {
  if (msgPos == msgEnd) return;
  const std::u16string& line = CurrentLine();
  msgShown = line.substr(0, static_cast<std::size_t>(msgCount));
  ++msgCount;
  shownLine_ = msgPos;
  window_.host.SetTypedCaption(window_.lbeMsgbox, line, msgShown.size());
  if (TextEquals(msgShown, line)) {
    msgDone = 1;
    window_.host.SetTimerEnabled(window_.timMsg, false);
  }
}

void MessageEngine::ShowLine(std::u16string_view caption, std::int16_t index) {
  shownLine_ = index;
  window_.host.SetCaption(window_.lbeMsgbox, caption);
}

void MessageEngine::EndSkip() {
  skipOn = 0;
  window_.host.SetTimerEnabled(window_.timMsgSkip, false);
  window_.host.SetCaption(window_.lbeSkip, u"SKIP");
  // The last skip tick showed the line before the one whose stage is up; with
  // the typewriter stopped nothing would ever show that line, and the next
  // advance goes past it. It shows now, whole, under its own name.
  if (msgDone == 1 && msgPos < msgEnd && shownLine_ != msgPos) ShowLine(CurrentLine(), msgPos);
}

void MessageEngine::AdvanceMessage() {
  if (skipOn == 1) {
    EndSkip();
  } else if (msgDone == 0) {
    msgDone = 1;
    msgCount = 0;
    ShowLine(CurrentLine(), msgPos);
    window_.host.SetTimerEnabled(window_.timMsg, false);
  } else {
    // The store ends at entry 500: an advance there has nowhere to go, so
    // nothing changes, not even the stage.
    if (msgPos >= kLastEntry) return;
    msgDone = 0;
    msgCount = 0;
    window_.host.SetTimerEnabled(window_.timMsg, true);
    ++msgPos;
    // The label keeps the line read until the next tick blanks it, but the
    // reader has moved on: the line on screen is the new one.
    shownLine_ = msgPos;
  }
  window_.updateStage(msgPos);
}

void MessageEngine::SkipClick() {
  if (skipOn == 0) {
    skipOn = 1;
    window_.host.SetCaption(window_.lbeSkip, u"STOP");
    window_.host.SetTimerEnabled(window_.timMsgSkip, true);
  } else {
    EndSkip();
  }
}

void MessageEngine::SkipTick() {
  if (msgPos == msgEnd || msgPos >= kLastEntry) return;
  ShowLine(CurrentLine(), msgPos);
  ++msgPos;
  window_.updateStage(msgPos);
}

void MessageEngine::RestartAt(std::int16_t index) {
  msgDone = 0;  // first: the line skip mode ends at is not shown, as the restart blanks it
  if (skipOn == 1) EndSkip();
  msgPos = std::clamp<std::int16_t>(index, 0, kLastEntry);
  msgCount = 0;
  msgShown.clear();
  ShowLine(u"", msgPos);
  window_.host.SetTimerEnabled(window_.timMsg, true);
}

}  // namespace velmora::engine
