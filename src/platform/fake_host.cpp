#include "platform/fake_host.h"

#include <algorithm>
#include <cstring>

#include "platform/fatal.h"

namespace velmora::platform {

namespace {

std::string Utf16ToAscii(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

void WriteReply(std::string_view text, char* reply, std::uint32_t replyLength) {
  if (!reply || replyLength == 0) return;
  const std::size_t n = std::min<std::size_t>(text.size(), replyLength - 1);
  std::memcpy(reply, text.data(), n);
  reply[n] = '\0';
}

class FakeDisplay : public Display {
 public:
  FakeDisplay(std::vector<std::string>& log, bool fails) : log_(log), fails_(fails) {}
  void SetCooperativeLevel(int flags) override {
    log_.push_back("display.cooperative " + std::to_string(flags));
    if (fails_ && flags == kCooperativeFullscreenExclusive) throw FatalError("cannot take the screen: no display");
  }
  void SetDisplayMode(int width, int height, int bitsPerPixel) override {
    log_.push_back("display.mode " + std::to_string(width) + "x" + std::to_string(height) + "x" +
                   std::to_string(bitsPerPixel));
  }
  void RestoreDisplayMode() override { log_.push_back("display.restore"); }
  ~FakeDisplay() override { log_.push_back("display.release"); }

 private:
  std::vector<std::string>& log_;
  bool fails_;
};

}  // namespace

std::uint32_t FakeMedia::SendString(std::string_view command, char* reply, std::uint32_t replyLength,
                                    std::uintptr_t) {
  commands_.emplace_back(command);
  log_.push_back("mci " + std::string(command));
  constexpr std::string_view kOpen = "open \"";
  constexpr std::string_view kAliasTail = "\" type sequencer alias midifile";
  if (command.starts_with(kOpen) && command.ends_with(kAliasTail)) {
    if (open_) return 289;  // the alias is taken
    std::string file(command.substr(kOpen.size(), command.size() - kOpen.size() - kAliasTail.size()));
    if (unopenable.contains(file)) return 275;  // file not found
    open_ = true;
    playing_ = false;
    file_ = std::move(file);
    return kMciSuccess;
  }
  if (!open_) return kMciInvalidDeviceName;
  if (command == "play midifile from 0") {
    playing_ = true;
    return kMciSuccess;
  }
  if (command == "stop midifile ") {
    playing_ = false;
    return kMciSuccess;
  }
  if (command == "close midifile") {
    open_ = playing_ = false;
    file_.clear();
    return kMciSuccess;
  }
  if (command == "status midifile mode") {
    WriteReply(playing_ ? "playing" : "stopped", reply, replyLength);
    return kMciSuccess;
  }
  return 274;  // unrecognised command
}

FakeHost::FakeHost() : media_(log) {}

LabelId FakeHost::AddLabel(const LabelDesc& desc) {
  labels_.push_back(desc);
  return static_cast<LabelId>(labels_.size() - 1);
}

void FakeHost::SetCaption(LabelId label, std::u16string_view caption) {
  labels_.at(static_cast<std::size_t>(label)).caption = caption;
  log.push_back("caption " + labels_[static_cast<std::size_t>(label)].name + " " + Utf16ToAscii(caption));
}

TimerId FakeHost::AddTimer(Millis intervalMs, bool enabled) { return timers_.Add(intervalMs, enabled, now_); }

void FakeHost::SetTimerEnabled(TimerId timer, bool enabled) {
  if (timers_.Enabled(timer) != enabled) {
    log.push_back("timer " + std::to_string(timer) + (enabled ? " on" : " off"));
  }
  timers_.SetEnabled(timer, enabled, now_);
}

void FakeHost::Refresh() {
  ++refreshCount_;
  log.push_back("refresh");
}

void FakeHost::Close() {
  log.push_back("close");
  closeRequested_ = true;
}

void FakeHost::DoEvents() { log.push_back("doevents"); }

bool FakeHost::OtherInstanceRunning() { return otherInstance; }

std::unique_ptr<Display> FakeHost::CreateDisplay() {
  log.push_back("display.create");
  return std::make_unique<FakeDisplay>(log, displayFails);
}

Image FakeHost::PictureFor(std::string_view windowsPath) {
  std::uint32_t hash = 2166136261u;
  for (char c : windowsPath) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
  Image image{kScreenWidth, kScreenHeight, {}};
  image.pixels.resize(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      image.pixels[static_cast<std::size_t>(y) * kScreenWidth + x] =
          (hash + static_cast<std::uint32_t>(x * 0x010203 + y * 0x030201)) & kWhite;
    }
  }
  return image;
}

Image FakeHost::LoadPicture(std::string_view windowsPath) {
  log.push_back("picture " + std::string(windowsPath));
  if (missingPictures.contains(std::string(windowsPath))) {
    throw FatalError("cannot load the picture " + std::string(windowsPath) + ": no such file");
  }
  picturesLoaded.emplace_back(windowsPath);
  return PictureFor(windowsPath);
}

int FakeHost::Run(WindowHandler& handler) {
  handler_ = &handler;
  handler.OnLoad();
  AfterHandler();
  if (!ended_) timers_.RestartAll(now_);
  return 0;
}

void FakeHost::ReportFatal(std::string_view message) {
  log.push_back("fatal " + std::string(message));
  fatalReports.emplace_back(message);
}

void FakeHost::AfterHandler() {
  if (closeRequested_ && !ended_) {
    closeRequested_ = false;
    handler_->OnUnload();
    ended_ = true;
  }
}

void FakeHost::Dispatch(void (WindowHandler::*event)()) {
  if (ended_ || !handler_) return;
  (handler_->*event)();
  AfterHandler();
}

void FakeHost::PressKey() { Dispatch(&WindowHandler::OnKeyDown); }

void FakeHost::PressMouse(int x, int y) {
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    if (labels_[i].rect.Contains(x, y)) {
      ClickLabel(static_cast<LabelId>(i));
      return;
    }
  }
  Dispatch(&WindowHandler::OnMouseDown);
}

void FakeHost::ClickLabel(LabelId label) {
  if (ended_ || !handler_) return;
  handler_->OnLabelClick(label);
  AfterHandler();
}

void FakeHost::AdvanceMs(Millis ms) {
  const Millis target = now_ + ms;
  while (!ended_) {
    const auto due = timers_.NextDue();
    if (!due || *due > target) break;
    now_ = std::max(now_, *due);
    const auto timer = timers_.PopDue(now_);
    if (!timer) break;
    handler_->OnTimer(*timer);
    AfterHandler();
  }
  now_ = target;
}

LabelId FakeHost::LabelNamed(std::string_view name) const {
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    if (labels_[i].name == name) return static_cast<LabelId>(i);
  }
  return -1;
}

}  // namespace velmora::platform
