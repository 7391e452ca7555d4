// Velmora: the program. Builds the host and the main window and runs it; the
// one place where a fatal error is caught and reported.
#include <cstdio>

#include "app/frm_main.h"
#include "content/scenario/scenario.h"
#include "music/module1.h"
#include "platform/fatal.h"
#include "platform/media/fluid_media.h"
#include "platform/sdl/sdl_host.h"

int main() {
  using namespace velmora;
  auto host = platform::CreateSdlHost(platform::CreateFluidMedia());
  const std::vector<std::u16string> scenario = content::ScenarioLines();
  app::FrmMain window(*host, scenario);
  try {
    return host->Run(window);
  } catch (const platform::FatalError& e) {
    music::PlayBgm(host->media(), "");
    host->ReportFatal(e.what());
    return 1;
  }
}
