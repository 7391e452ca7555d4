// The history on the wheel: the lines read so far under their speakers'
// names, opened, scrolled and closed by the reader. It only shows; the
// reading underneath goes on as it would without it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace velmora::app {

class Backlog {
 public:
  // `lines` and `speakers` by line index; both outlive the backlog, and the
  // lines are read as they stand when it opens. Each line is wrapped as
  // `layoutOf` wraps it.
  Backlog(platform::Host& host, platform::LabelId layoutOf, std::span<const std::u16string> lines,
          std::span<const std::u16string_view> speakers);

  bool open() const { return bottom_.has_value(); }
  // Away from the reader opens it with `current` at the bottom, then goes
  // back a line a notch; towards goes forward, and past the newest closes.
  void Wheel(int notches, std::int16_t current);
  void Close();
  // The line at the bottom while it is open.
  std::optional<std::int16_t> bottom() const { return bottom_; }

 private:
  void Show();

  platform::Host& host_;
  platform::LabelId layoutOf_;
  std::span<const std::u16string> lines_;
  std::span<const std::u16string_view> speakers_;
  std::vector<platform::BacklogEntry> shown_;
  std::optional<std::int16_t> bottom_;
  std::int16_t newest_ = 0;
};

}  // namespace velmora::app
