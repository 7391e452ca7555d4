// The program's whole run on a host: building the host and the main window,
// running it, and turning every failure on the way, from building the host
// on, into one report and status 1.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"

namespace velmora::app {

using HostFactory = std::function<std::unique_ptr<platform::Host>()>;
using ScenarioSource = std::function<std::vector<std::u16string>()>;

// The exit status: the window's own, or 1 after a fatal error, an allocation
// that failed, or any other exception, each reported once.
int RunProgram(const HostFactory& createHost, const ScenarioSource& scenario);

}  // namespace velmora::app
