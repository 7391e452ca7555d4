#include "app/program.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <new>
#include <string_view>

#include "app/frm_main.h"
#include "music/module1.h"
#include "platform/fatal.h"
#include "platform/process.h"

namespace velmora::app {

namespace {

// Memory may have run out: the message is put together without allocating,
// and the report falls back to a line that needs nothing if the host's own fails.
int Fail(platform::Host* host, const char* prefix, const char* detail) {
  char buffer[1024];
  const int length = std::snprintf(buffer, sizeof buffer, "%s%s", prefix, detail);
  const std::string_view message(buffer, length < 0 ? 0 : std::min<std::size_t>(length, sizeof buffer - 1));
  if (host) {
    try {
      music::PlayBgm(host->media(), "");
    } catch (...) {
      // The music is the one thing left running; the report matters more.
    }
    try {
      host->ReportFatal(message);
      return 1;
    } catch (...) {
    }
  }
  platform::WriteFatalLine(message);
  return 1;
}

}  // namespace

int RunProgram(const HostFactory& createHost, const ScenarioSource& scenario) {
  // Both outlive the report: the host shows it, and the window's display
  // objects go only after it.
  std::unique_ptr<platform::Host> host;
  std::unique_ptr<FrmMain> window;
  std::vector<std::u16string> lines;
  try {
    host = createHost();
    lines = scenario();
    window = std::make_unique<FrmMain>(*host, lines);
    return host->Run(*window);
  } catch (const platform::FatalError& e) {
    return Fail(host.get(), "", e.what());
  } catch (const std::bad_alloc&) {
    return Fail(host.get(), "out of memory", "");
  } catch (const std::exception& e) {
    // Not a failure the program knows of; its own words are all there is.
    return Fail(host.get(), "unexpected error: ", e.what());
  } catch (...) {
    return Fail(host.get(), "unexpected error", "");
  }
}

}  // namespace velmora::app
