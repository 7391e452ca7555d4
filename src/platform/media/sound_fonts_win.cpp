// Where the SoundFont is looked for on Windows: the one shipped in the
// program's folder, found from the program's own path, since the folder need
// not be the working directory.
#include <windows.h>

#include <string>

#include "platform/media/fluid_sequencer.h"

namespace velmora::platform {

std::vector<std::filesystem::path> FluidSequencer::DefaultSoundFonts() {
  std::wstring exe(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
    if (n == 0) return {L"soundfont\\velmora-gm.sf2"};
    if (n < exe.size()) {
      exe.resize(n);
      break;
    }
    exe.resize(exe.size() * 2);  // a long path, cut short: ask again with room for it
  }
  return {std::filesystem::path(exe).parent_path() / L"soundfont" / L"velmora-gm.sf2"};
}

}  // namespace velmora::platform
