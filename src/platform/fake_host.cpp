#include "platform/fake_host.h"

#include <algorithm>

#include "platform/fatal.h"
#include "platform/utf.h"

namespace velmora::platform {

namespace {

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

Sequencer::OpenResult RecordingSequencer::Open(const std::filesystem::path& file) {
  const Piece piece = next_++;
  pieces[piece] = Entry{file.generic_string(), false};
  return {SequencerError::None, piece};
}

bool RecordingSequencer::PlayFromStart(Piece piece) {
  const auto it = pieces.find(piece);
  if (it == pieces.end()) return false;
  it->second.playing = true;
  return true;
}

void RecordingSequencer::Stop(Piece piece) {
  if (const auto it = pieces.find(piece); it != pieces.end()) it->second.playing = false;
}

void RecordingSequencer::Close(Piece piece) { pieces.erase(piece); }

bool RecordingSequencer::IsFinished(Piece piece) {
  const auto it = pieces.find(piece);
  return it == pieces.end() || !it->second.playing;
}

FakeMedia::FakeMedia(std::vector<std::string>& log) : FakeMedia(log, std::make_unique<RecordingSequencer>()) {}

FakeMedia::FakeMedia(std::vector<std::string>& log, std::unique_ptr<RecordingSequencer> sequencer)
    : log_(log), sequencer_(sequencer.get()), interpreter_(std::move(sequencer)) {}

std::uint32_t FakeMedia::SendString(std::string_view command, char* reply, std::uint32_t replyLength,
                                    std::uintptr_t notifyWindow) {
  commands_.emplace_back(command);
  log_.push_back("mci " + std::string(command));
  return interpreter_.SendString(command, reply, replyLength, notifyWindow);
}

void FakeMedia::FinishPiece() {
  for (auto& [piece, entry] : sequencer_->pieces) entry.playing = false;
}

bool FakeMedia::playing() const {
  return std::any_of(sequencer_->pieces.begin(), sequencer_->pieces.end(),
                     [](const auto& piece) { return piece.second.playing; });
}

std::string FakeMedia::openFile() const {
  return sequencer_->pieces.empty() ? std::string() : sequencer_->pieces.rbegin()->second.file;
}

FakeHost::FakeHost() : media_(log) {}

LabelId FakeHost::AddLabel(const LabelDesc& desc) {
  labels_.push_back(desc);
  return static_cast<LabelId>(labels_.size() - 1);
}

void FakeHost::SetCaption(LabelId label, std::u16string_view caption) {
  labels_.at(static_cast<std::size_t>(label)).caption = caption;
  log.push_back("caption " + labels_[static_cast<std::size_t>(label)].name + " " + Utf16ToUtf8(caption));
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

void FakeHost::ShowBacklog(LabelId layoutOf, std::span<const BacklogEntry> entries) {
  backlogLayout_ = layoutOf;
  backlog_.emplace();
  for (const BacklogEntry& e : entries) backlog_->push_back({std::u16string(e.speaker), std::u16string(e.text)});
}

void FakeHost::TurnWheel(int notches) {
  if (ended_ || !handler_) return;
  handler_->OnWheel(notches);
  AfterHandler();
}

void FakeHost::MovePointer(int x, int y, bool held) {
  if (ended_ || !handler_) return;
  handler_->OnPointer(x, y, held);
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
