// Velmora: the program. Sets up the process, then runs the main window on the
// SDL host; every failure from here on ends in one report and status 1.
#include <string>

#include "app/program.h"
#include "app/window_description.h"
#include "content/scenario/scenario.h"
#include "platform/media/fluid_media.h"
#include "platform/process.h"
#include "platform/sdl/sdl_host.h"

int main() {
  using namespace velmora;
  platform::PrepareProcess();
  if (platform::RefuseTooLittleAddressSpace()) return 1;
  platform::PrepareHostEnvironment();
  return app::RunProgram(
      [] { return platform::CreateSdlHost(std::string(app::kWindowTitle), platform::CreateFluidMedia()); },
      [] { return content::ScenarioLines(); });
}
