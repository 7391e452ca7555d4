// The lines of a caption being typed, laid out once as the whole text will
// stand: what the typewriter has shown stays where it first appeared as the
// rest comes, rather than moving when a later character changes the breaks.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/sdl/text_wrap.h"

namespace velmora::platform {

class TypedLayout {
 public:
  TypedLayout() = default;
  TypedLayout(std::string whole, const TextBox& box, const MeasureText& measure);

  const std::string& whole() const { return whole_; }
  const TextBox& box() const { return box_; }
  // Each line as it will stand once typed whole: what each typed line is the start of.
  const std::vector<std::string>& wholeLines() const { return wholeLines_; }

  // The lines of the first `shown` bytes of the whole text.
  std::vector<std::string> LinesTyped(std::size_t shown) const;

 private:
  std::string whole_;
  TextBox box_;
  std::vector<LineSpan> spans_;
  std::vector<std::string> wholeLines_;
};

}  // namespace velmora::platform
