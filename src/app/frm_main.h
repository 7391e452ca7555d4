// The main window: its controls, the message window drawing, start-up,
// shut-down and EXIT, and the wiring of every event to its handler.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/backlog.h"
#include "engine/message_engine.h"
#include "platform/host.h"
#include "stage/stage.h"

namespace velmora::app {

class FrmMain : public platform::WindowHandler {
 public:
  // `scenario` holds the lines that start-up puts into the store.
  FrmMain(platform::Host& host, std::span<const std::u16string> scenario);

  void OnLoad() override;
  void OnUnload() override;
  void OnKeyDown() override;
  void OnMouseDown() override;
  void OnLabelClick(platform::LabelId label) override;
  void OnTimer(platform::TimerId timer) override;
  void OnWheel(int notches) override;
  void OnPointer(int x, int y, bool held) override;

  void DrawMessageWindow();
  // Start-up's music: the opening piece, which the loop watcher repeats.
  void PlayOpeningMusic();

  // The controls, by their names.
  platform::LabelId lbeName, lbeMsgbox, lbeSave, lbeLoad, lbeSkip, lbeExit;
  platform::TimerId timMsg, timMsgSkip, timBgmcheck, timSaveNote;

  engine::MessageEngine& engine() { return engine_; }
  stage::Stage& stage() { return stage_; }
  const Backlog& backlog() const { return backlog_; }
  const platform::BitmapView* Holder(std::string_view name) const;
  std::optional<std::int16_t> savedPos() const { return savedPos_; }

 private:
  platform::Host& host_;
  std::span<const std::u16string> scenario_;
  void RunLabel(platform::LabelId label);
  void SaveClick();
  void LoadClick();
  // Closes the history if it shows: then it has taken the reader's input.
  bool BacklogTakes();
  void ShowWaitMarker();

  // The command labels, which answer the pointer.
  struct Button {
    platform::LabelId label;
    platform::Rect rect;
    platform::LabelLook look = platform::LabelLook::Plain;
  };
  std::vector<Button> buttons_;

  std::unique_ptr<platform::Display> objDD_;
  std::optional<std::int16_t> savedPos_;
  std::map<std::string, platform::BitmapView, std::less<>> holders_;
  stage::Stage stage_;
  engine::MessageEngine engine_;
  std::vector<std::u16string_view> speakers_;
  Backlog backlog_;
};

}  // namespace velmora::app
