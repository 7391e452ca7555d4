// The labels' fonts: the face the window description names, found through
// fontconfig with our own alias for the Windows face names, opened in SDL_ttf
// at a size in pixels.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/host.h"
#include "platform/sdl/text_wrap.h"

// The two libraries' own handle types, as they declare them, so that what
// includes this header needs neither library's headers.
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier)
typedef struct _FcConfig FcConfig;  // NOLINT(bugprone-reserved-identifier)

namespace velmora::platform {

class FontLibrary {
 public:
  FontLibrary();  // throws FatalError
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // As the face's own instructions fit its outlines to the pixels, or as
  // the outlines fall: at a size well above the labels' the instructions
  // cost more than half of setting a line, and show little.
  enum class Hinting { Font, None };
  // Opened once per face, size, weight and hinting; throws FatalError.
  TTF_Font* Get(const FontSpec& request, Hinting hinting = Hinting::Font);

  // The font of `request`'s face and weight at its size, for a caption set
  // smaller than its label's font: one face per face and weight, resized from
  // call to call rather than opened at every size tried (each face opened
  // holds some 400 kB). Valid until the next call for that face and weight;
  // throws FatalError.
  TTF_Font* Resized(const FontSpec& request);

  // The width of `utf8` drawn in `font` on one line. A typed line is laid out
  // again at every character, measuring the same pieces each time: they are
  // remembered.
  int Width(TTF_Font* font, std::string_view utf8);

 private:
  struct Match {
    std::string file;
    int index = 0;
    bool boldFace = false;
    // Of a sample of the labels' characters, those the font index says the
    // face has; the face opened must draw each.
    std::vector<char32_t> covered;
  };
  Match Find(const FontSpec& request);
  TTF_Font* Open(const FontSpec& request);

  struct ConfigDeleter {
    void operator()(FcConfig* c) const;
  };
  struct FontDeleter {
    void operator()(TTF_Font* f) const;
  };
  std::unique_ptr<FcConfig, ConfigDeleter> config_;
  std::map<std::string, std::unique_ptr<TTF_Font, FontDeleter>> fonts_;
  struct ResizedFont {
    std::unique_ptr<TTF_Font, FontDeleter> font;
    int pixelSize = 0;
  };
  std::map<std::string, ResizedFont> resized_;
  std::unordered_map<TTF_Font*, std::unordered_map<std::string, int>> widths_;
  std::set<std::string> warnedNoJapanese_;  // font files already reported as lacking Japanese
};

// The box a label's caption is laid out in: its rectangle, as wide as its
// text may reach, with its font's line skip and height.
TextBox TextBoxOf(TTF_Font* font, const LabelDesc& desc);

}  // namespace velmora::platform
