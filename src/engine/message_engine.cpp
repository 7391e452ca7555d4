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
  window_.host.SetTypedCaption(window_.lbeMsgbox, line, msgShown.size());
  if (TextEquals(msgShown, line)) {
    msgDone = 1;
    window_.host.SetTimerEnabled(window_.timMsg, false);
  }
}

void MessageEngine::EndSkip() {
  skipOn = 0;
  window_.host.SetTimerEnabled(window_.timMsgSkip, false);
  window_.host.SetCaption(window_.lbeSkip, u"SKIP");
}

void MessageEngine::AdvanceMessage() {
  if (skipOn == 1) {
    EndSkip();
  } else if (msgDone == 0) {
    msgDone = 1;
    msgCount = 0;
    window_.host.SetCaption(window_.lbeMsgbox, CurrentLine());
    window_.host.SetTimerEnabled(window_.timMsg, false);
  } else {
    // The store ends at entry 500: an advance there has nowhere to go, so
    // nothing changes, not even the stage.
    if (msgPos >= kLastEntry) return;
    msgDone = 0;
    msgCount = 0;
    window_.host.SetTimerEnabled(window_.timMsg, true);
    ++msgPos;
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
  window_.host.SetCaption(window_.lbeMsgbox, CurrentLine());
  ++msgPos;
  window_.updateStage(msgPos);
}

void MessageEngine::RestartAt(std::int16_t index) {
  if (skipOn == 1) EndSkip();
  msgPos = std::clamp<std::int16_t>(index, 0, kLastEntry);
  msgDone = 0;
  msgCount = 0;
  msgShown.clear();
  window_.host.SetCaption(window_.lbeMsgbox, u"");
  window_.host.SetTimerEnabled(window_.timMsg, true);
}

}  // namespace velmora::engine
