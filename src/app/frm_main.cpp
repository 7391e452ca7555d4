#include "app/frm_main.h"

#include "app/window_description.h"
#include "content/sprites/sprite_set.h"
#include "music/module1.h"

namespace velmora::app {

namespace {

platform::LabelId AddLabel(platform::Host& host, std::string_view name) {
  for (const LabelRow& row : kLabels) {
    if (row.name == name) {
      return host.AddLabel(platform::LabelDesc{std::string(row.name), std::u16string(row.caption), row.rect,
                                               platform::FontSpec{std::string(kLabelFace), row.fontPx, row.bold},
                                               row.textWidth});
    }
  }
  return -1;
}

platform::Rect RectOf(std::string_view name) {
  for (const LabelRow& row : kLabels) {
    if (row.name == name) return row.rect;
  }
  return {};
}

platform::TimerId AddTimer(platform::Host& host, std::string_view name) {
  for (const TimerRow& row : kTimers) {
    if (row.name == name) return host.AddTimer(row.intervalMs, row.enabled);
  }
  return -1;
}

}  // namespace

FrmMain::FrmMain(platform::Host& host, std::span<const std::u16string> scenario)
    : lbeName(AddLabel(host, "lbeName")),
      lbeMsgbox(AddLabel(host, "lbeMsgbox")),
      lbeSave(AddLabel(host, "lbeSave")),
      lbeLoad(AddLabel(host, "lbeLoad")),
      lbeSkip(AddLabel(host, "lbeSkip")),
      lbeExit(AddLabel(host, "lbeExit")),
      timMsg(AddTimer(host, "timMsg")),
      timMsgSkip(AddTimer(host, "timMsgSkip")),
      timBgmcheck(AddTimer(host, "timBgmcheck")),
      timSaveNote(AddTimer(host, "timSaveNote")),
      host_(host),
      scenario_(scenario),
      stage_(stage::StageWindow{host, lbeName, timBgmcheck, [this] { DrawMessageWindow(); },
                                [this](std::string_view name) { return Holder(name); },
                                [this] { PlayOpeningMusic(); }}),
      engine_(engine::MessageWindow{host, lbeMsgbox, lbeSkip, timMsg, timMsgSkip,
                                    [this](std::int16_t msgPos) { stage_.UpdateStage(msgPos); }}),
      speakers_(stage::SpeakersUpTo(engine::msgEnd)),
      backlog_(host, lbeMsgbox, std::span(engine_.msgLines).first(engine::msgEnd), speakers_) {
  buttons_ = {{lbeSave, RectOf("lbeSave")},
              {lbeLoad, RectOf("lbeLoad")},
              {lbeSkip, RectOf("lbeSkip")},
              {lbeExit, RectOf("lbeExit")}};
  for (std::string_view name : content::SpriteHolderNames()) {
    if (auto view = platform::BitmapView::FromBmpFile(content::SpriteFile(name))) {
      holders_.emplace(std::string(name), *view);
    }
  }
}

const platform::BitmapView* FrmMain::Holder(std::string_view name) const {
  const auto it = holders_.find(name);
  return it == holders_.end() ? nullptr : &it->second;
}

void FrmMain::DrawMessageWindow() {
  platform::Surface& surface = host_.surface();
  surface.SetPenMode(platform::PenMode::MaskPen);
  for (const platform::Rect& r : kTintedRegions) surface.FilledBox(r.x, r.y, r.right() - 1, r.bottom() - 1, kTint);
  surface.SetPenMode(platform::PenMode::CopyPen);
  for (const platform::Rect& r : kFrames) surface.Box(r.x, r.y, r.right() - 1, r.bottom() - 1, platform::kWhite);
}

void FrmMain::OnLoad() {
  if (host_.OtherInstanceRunning()) {
    host_.Close();
    return;
  }
  objDD_ = host_.CreateDisplay();
  objDD_->SetCooperativeLevel(platform::kCooperativeFullscreenExclusive);
  objDD_->SetDisplayMode(platform::kScreenWidth, platform::kScreenHeight, 32);
  PlayOpeningMusic();
  host_.surface().SetPicture(host_.LoadPicture(R"(.\back\back01.jpg)"));
  engine_.FillLines(scenario_);
  DrawMessageWindow();
}

// Only the opening piece loops: bgmNoLoop is 0 from here to the first music change.
void FrmMain::PlayOpeningMusic() {
  music::bgmNoLoop = 0;
  music::PlayBgm(host_.media(), R"(.\Sound\nigiwau.mid)");
  host_.SetTimerEnabled(timBgmcheck, true);
}

void FrmMain::OnUnload() {
  music::PlayBgm(host_.media(), "");
  host_.SetTimerEnabled(timBgmcheck, false);
  if (!objDD_) return;
  objDD_->RestoreDisplayMode();
  objDD_->SetCooperativeLevel(platform::kCooperativeNormal);
  host_.DoEvents();
  objDD_.reset();
}

// While the history shows, a key or a button only closes it: the reader
// looked back and comes back to where they were.
bool FrmMain::BacklogTakes() {
  if (!backlog_.open()) return false;
  backlog_.Close();
  return true;
}

// Shown while the program waits for the reader on a complete line.
void FrmMain::ShowWaitMarker() {
  const engine::MessageEngine& e = engine_;
  host_.SetWaitMarker(lbeMsgbox, e.msgDone == 1 && e.skipOn == 0 && e.msgPos < engine::msgEnd);
}

void FrmMain::OnKeyDown() {
  if (!BacklogTakes()) engine_.AdvanceMessage();
  ShowWaitMarker();
}

void FrmMain::OnMouseDown() {
  if (!BacklogTakes()) engine_.AdvanceMessage();
  ShowWaitMarker();
}

void FrmMain::OnWheel(int notches) { backlog_.Wheel(notches, engine_.ShownLine()); }

void FrmMain::OnPointer(int x, int y, bool held) {
  for (Button& button : buttons_) {
    using platform::LabelLook;
    const LabelLook look = !button.rect.Contains(x, y) ? LabelLook::Plain
                           : held                      ? LabelLook::Pressed
                                                       : LabelLook::Hovered;
    if (look == button.look) continue;
    button.look = look;
    host_.SetLabelLook(button.label, look);
  }
}

void FrmMain::OnLabelClick(platform::LabelId label) {
  if (!BacklogTakes()) RunLabel(label);
  ShowWaitMarker();
}

void FrmMain::RunLabel(platform::LabelId label) {
  if (label == lbeMsgbox) {
    engine_.AdvanceMessage();
  } else if (label == lbeSkip) {
    engine_.SkipClick();
  } else if (label == lbeExit) {
    host_.Close();
  } else if (label == lbeSave) {
    SaveClick();
  } else if (label == lbeLoad) {
    LoadClick();
  }
}

// The saved place lives only for this run: the program keeps no files. It is
// the line on screen, which during skip is one behind the index.
void FrmMain::SaveClick() {
  savedPos_ = engine_.ShownLine();
  host_.SetCaption(lbeSave, kSavedCaption);
  host_.SetTimerEnabled(timSaveNote, false);
  host_.SetTimerEnabled(timSaveNote, true);
}

void FrmMain::LoadClick() {
  if (!savedPos_) return;
  engine_.RestartAt(*savedPos_);
  stage_.RebuildTo(*savedPos_);
  DrawMessageWindow();
}

void FrmMain::OnTimer(platform::TimerId timer) {
  if (timer == timMsg) {
    engine_.TypewriterTick();
  } else if (timer == timMsgSkip) {
    engine_.SkipTick();
  } else if (timer == timBgmcheck) {
    music::BgmWatcherTick(host_.media());
  } else if (timer == timSaveNote) {
    host_.SetTimerEnabled(timSaveNote, false);
    host_.SetCaption(lbeSave, kSaveCaption);
  }
  ShowWaitMarker();
}

}  // namespace velmora::app
