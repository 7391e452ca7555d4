#include "app/backlog.h"

#include <algorithm>

namespace velmora::app {

Backlog::Backlog(platform::Host& host, platform::LabelId layoutOf, std::span<const std::u16string> lines,
                 std::span<const std::u16string_view> speakers)
    : host_(host),
      layoutOf_(layoutOf),
      lines_(lines.first(std::min(lines.size(), speakers.size()))),
      speakers_(speakers) {}

void Backlog::Wheel(int notches, std::int16_t current) {
  if (lines_.empty() || notches == 0) return;
  if (!bottom_) {
    if (notches < 0) return;
    // Past the end the newest line is the last one there is.
    newest_ = std::clamp<std::int16_t>(current, 0, static_cast<std::int16_t>(lines_.size() - 1));
    bottom_ = newest_;
    --notches;
  }
  const int bottom = *bottom_ - notches;
  if (bottom > newest_) {
    Close();
    return;
  }
  bottom_ = static_cast<std::int16_t>(std::max(bottom, 0));
  Show();
}

void Backlog::Close() {
  if (!bottom_) return;
  bottom_.reset();
  host_.HideBacklog();
}

void Backlog::Show() {
  shown_.clear();
  for (std::size_t i = 0; i <= static_cast<std::size_t>(*bottom_); ++i) shown_.push_back({speakers_[i], lines_[i]});
  host_.ShowBacklog(layoutOf_, shown_);
}

}  // namespace velmora::app
