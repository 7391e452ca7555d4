// A typed label's caption broken into the lines the window shows once it is
// typed whole, for a tool that must agree with the screen: the face found as
// the window finds it, the label's own box, the typewriter's own layout.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace velmora::platform {

class FontLibrary;

class TypedLabelLayout {
 public:
  explicit TypedLabelLayout(LabelDesc desc);  // throws FatalError
  ~TypedLabelLayout();
  TypedLabelLayout(const TypedLabelLayout&) = delete;
  TypedLabelLayout& operator=(const TypedLabelLayout&) = delete;

  // The lines of `utf8`, top to bottom, without their trailing blanks; what
  // the label's bottom edge cuts off is not among them.
  std::vector<std::string> Lines(std::string_view utf8);
  // The family name of the face the label's lines are measured in.
  std::string FaceName();

 private:
  std::unique_ptr<FontLibrary> fonts_;
  LabelDesc desc_;
};

}  // namespace velmora::platform
