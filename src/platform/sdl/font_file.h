// A font file as FreeType reads it: a glyph at a time, each a seek and a
// few hundred bytes somewhere in megabytes of outlines. Through the C
// library's one buffer every glyph not in it cost two system calls, and
// measuring a Japanese line to wrap it loads the same glyphs again for each
// place it may break; the blocks read last are kept here instead, a few
// dozen kilobytes, where mapping the whole file kept megabytes resident.
#pragma once

#include <SDL.h>

#include <string>

namespace velmora::platform {

// A read-only stream of the file, or null with SDL's error set. Closing it
// closes the file.
SDL_RWops* OpenFontFile(const std::string& path);

}  // namespace velmora::platform
