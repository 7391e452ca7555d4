// The description of the main window: its title, labels, timers and picture
// holders as they are when the window is created.
#pragma once

#include <array>
#include <string_view>

#include "platform/host.h"

namespace velmora::app {

inline constexpr std::string_view kWindowTitle = "Velmora\xEF\xBD\x9ETessaline\xEF\xBD\x9E";  // the two U+FF5E
inline constexpr std::string_view kLabelFace = "ＭＳ Ｐゴシック";

struct LabelRow {
  std::string_view name;
  std::u16string_view caption;
  platform::Rect rect;
  int fontPx;
  bool bold;
  int textWidth = 0;  // where not 0, the text keeps inside this width (see LabelDesc)
};

// The name frame's right line is at x = 119, left of lbeName's own right edge:
// a name's ink ends at 117 at the latest, a pixel clear of the line.
inline constexpr int kNameTextWidth = 117 - 48 + 1;

// Positions in pixels of the client area; fonts at 96 dots per inch.
inline constexpr std::array<LabelRow, 6> kLabels{{
    // name         caption   left top  width height  font px  bold
    {"lbeName", u"", {48, 328, 81, 29}, 24, false, kNameTextWidth},
    {"lbeMsgbox", u"", {48, 360, 425, 105}, 24, false},
    {"lbeSave", u"SAVE", {504, 360, 89, 25}, 21, true},
    {"lbeLoad", u"LOAD", {504, 384, 89, 25}, 21, true},
    {"lbeSkip", u"SKIP", {504, 408, 89, 25}, 21, true},
    {"lbeExit", u"EXIT", {504, 440, 89, 25}, 21, true},
}};

struct TimerRow {
  std::string_view name;
  platform::Millis intervalMs;
  bool enabled;
};

inline constexpr std::array<TimerRow, 4> kTimers{{
    {"timMsg", 50, true},
    {"timMsgSkip", 80, false},
    {"timBgmcheck", 1000, false},
    {"timSaveNote", 1200, false},  // how long SAVE reads "SAVED" after a click
}};

inline constexpr std::u16string_view kSaveCaption = u"SAVE";
inline constexpr std::u16string_view kSavedCaption = u"SAVED";

// The message window: two tinted regions under three white frames.
inline constexpr platform::Pixel kTint = platform::Rgb(32, 96, 255);

// Each box by its inclusive corners (x1, y1, x2, y2), as the drawing calls take them.
inline constexpr std::array<platform::Rect, 2> kTintedRegions{{
    platform::Rect::FromCorners(40, 321, 120, 355),  // name tab, behind lbeName
    platform::Rect::FromCorners(40, 355, 600, 465),  // panel, behind lbeMsgbox and the commands
}};

inline constexpr std::array<platform::Rect, 3> kFrames{{
    platform::Rect::FromCorners(41, 322, 119, 354),   // around the speaker name
    platform::Rect::FromCorners(41, 356, 499, 463),   // around lbeMsgbox
    platform::Rect::FromCorners(501, 356, 599, 463),  // around the four commands
}};

}  // namespace velmora::app
