#include "platform/sdl/fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "platform/fatal.h"
#include "platform/sdl/font_file.h"

namespace velmora::platform {

namespace {

// Debian has no alias for the Windows names, so they would fall to a face
// without Japanese; IPAPGothic is drawn to the same metrics. It comes after
// the face asked for, so that where that face is installed (a Japanese
// Windows) it is the one used.
constexpr char kAliasRules[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <alias binding="same"><family>ＭＳ Ｐゴシック</family><accept><family>IPAPGothic</family></accept></alias>
  <alias binding="same"><family>MS PGothic</family><accept><family>IPAPGothic</family></accept></alias>
</fontconfig>
)";

// Kana, common kanji and the punctuation the scenario's lines use.
constexpr char32_t kJapaneseSample[] = {U'あ', U'ん', U'ア', U'ン', U'ー', U'日', U'本', U'語', U'私',
                                        U'。', U'、', U'「', U'」', U'！', U'？', U'…',  U'・', U'～'};

// A character every face the labels may use has.
constexpr char32_t kLatinSample = U'A';

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

}  // namespace

FontLibrary::FontLibrary() {
  if (TTF_Init() != 0) throw FatalError(std::string("cannot start the font renderer: ") + TTF_GetError());
  config_.reset(FcInitLoadConfigAndFonts());
  if (!config_) {
    TTF_Quit();
    throw FatalError("cannot load the font configuration");
  }
  if (!FcConfigParseAndLoadFromMemory(config_.get(), reinterpret_cast<const FcChar8*>(kAliasRules), FcTrue)) {
    std::fprintf(stderr, "velmora: the font alias rules did not load\n");
  }
}

FontLibrary::~FontLibrary() {
  widths_.clear();
  resized_.clear();
  fonts_.clear();
  config_.reset();
  TTF_Quit();
}

FontLibrary::Match FontLibrary::Find(const FontSpec& request) {
  Pattern pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(request.face.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddDouble(pattern.get(), FC_PIXEL_SIZE, request.pixelSize);
  FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcConfigSubstitute(config_.get(), pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(config_.get(), pattern.get(), &result));
  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
    throw FatalError("cannot find a font for \"" + request.face + "\"");
  }
  Match found{reinterpret_cast<const char*>(file), 0, false, {}};
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &found.index);
  int weight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight);
  // fontconfig marks a regular face it would embolden as bold; that face still needs SDL_ttf's emboldening.
  FcBool synthetic = FcFalse;
  FcPatternGetBool(match.get(), FC_EMBOLDEN, 0, &synthetic);
  found.boldFace = weight >= FC_WEIGHT_DEMIBOLD && !synthetic;

  FcCharSet* charset = nullptr;
  if (FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &charset) == FcResultMatch) {
    bool lacksJapanese = false;
    for (char32_t c : kJapaneseSample) {
      if (FcCharSetHasChar(charset, c)) {
        found.covered.push_back(c);
      } else {
        lacksJapanese = true;
      }
    }
    if (FcCharSetHasChar(charset, kLatinSample)) found.covered.push_back(kLatinSample);
    // A face with none of them is refused when it opens, and said so there.
    if (lacksJapanese && !found.covered.empty() && warnedNoJapanese_.insert(found.file).second) {
      std::fprintf(stderr, "velmora: the font %s for \"%s\" lacks Japanese characters\n", found.file.c_str(),
                   request.face.c_str());
    }
  } else {
    found.covered.push_back(kLatinSample);
  }
  return found;
}

void FontLibrary::ConfigDeleter::operator()(FcConfig* c) const { FcConfigDestroy(c); }
void FontLibrary::FontDeleter::operator()(TTF_Font* f) const { TTF_CloseFont(f); }

TTF_Font* FontLibrary::Get(const FontSpec& request, Hinting hinting) {
  const std::string key = request.face + "|" + std::to_string(request.pixelSize) + (request.bold ? "|bold" : "") +
                          (hinting == Hinting::None ? "|unhinted" : "");
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  TTF_Font* font = Open(request);
  if (hinting == Hinting::None) TTF_SetFontHinting(font, TTF_HINTING_NONE);
  fonts_.emplace(key, font);
  return font;
}

TTF_Font* FontLibrary::Resized(const FontSpec& request) {
  ResizedFont& entry = resized_[request.face + (request.bold ? "|bold" : "")];
  if (!entry.font) {
    entry.font.reset(Open(request));
  } else if (entry.pixelSize != request.pixelSize) {
    if (TTF_SetFontSize(entry.font.get(), request.pixelSize) != 0) {
      throw FatalError("cannot set the font size " + std::to_string(request.pixelSize) + ": " + TTF_GetError());
    }
    widths_.erase(entry.font.get());  // measured at another size
  }
  entry.pixelSize = request.pixelSize;
  return entry.font.get();
}

TTF_Font* FontLibrary::Open(const FontSpec& request) {
  const Match match = Find(request);
  // SDL_ttf sizes in points at 72 dots per inch, which is pixels per em.
  // Read through the file rather than mapped: mapped, the pages the glyphs
  // touch count against the program's memory, 2 MB of it here.
  SDL_RWops* file = OpenFontFile(match.file);
  if (!file) throw FatalError("cannot open the font " + match.file + ": " + SDL_GetError());
  TTF_Font* font = TTF_OpenFontIndexRW(file, 1, request.pixelSize, match.index);
  if (!font) throw FatalError("cannot open the font " + match.file + ": " + TTF_GetError());
  // A face whose character map is missing, or did not load (FreeType leaves
  // it out when memory runs out while the face opens), draws every character
  // as the missing-glyph box: that is a font that cannot be used.
  const bool drawsNothing =
      match.covered.empty() || std::any_of(match.covered.begin(), match.covered.end(),
                                           [&](char32_t c) { return !TTF_GlyphIsProvided32(font, c); });
  if (drawsNothing) {
    TTF_CloseFont(font);
    throw FatalError("cannot load the font " + match.file + ": its character map is missing or did not load");
  }
  // The Japanese faces have no bold; SDL_ttf emboldens the regular one.
  if (request.bold && !match.boldFace) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  return font;
}

int FontLibrary::Width(TTF_Font* font, std::string_view utf8) {
  if (utf8.empty()) return 0;
  auto& known = widths_[font];
  std::string text(utf8);
  if (auto it = known.find(text); it != known.end()) return it->second;
  int width = 0;
  TTF_SizeUTF8(font, text.c_str(), &width, nullptr);
  if (known.size() >= 512) known.clear();  // the line being typed is all that is asked again
  known.emplace(std::move(text), width);
  return width;
}

TextBox TextBoxOf(TTF_Font* font, const LabelDesc& desc) {
  const Rect& r = desc.rect;
  const int width = desc.textWidth > 0 ? std::min(desc.textWidth, r.width) : r.width;
  return TextBox{width, r.height, TTF_FontLineSkip(font), TTF_FontHeight(font)};
}

}  // namespace velmora::platform
