#include "platform/host_paths.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "platform/ascii_case.h"

namespace velmora::platform {

namespace {

std::filesystem::path MatchComponent(const std::filesystem::path& dir, const std::string& name) {
  std::error_code ec;
  if (std::filesystem::exists(dir / name, ec)) return dir / name;
  std::filesystem::path found;
  int matches = 0;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (EqualsIgnoringCase(entry, name)) {
      found = it->path();
      ++matches;
    }
  }
  // Two entries that differ only in case leave the choice ambiguous; keep the
  // name as written rather than guess.
  return matches == 1 ? found : dir / name;
}

}  // namespace

std::filesystem::path ResolveHostPath(std::string_view windowsPath, const std::filesystem::path& base) {
  std::filesystem::path result = base;
  std::string component;
  auto flush = [&] {
    if (component.empty() || component == ".") {
      component.clear();
      return;
    }
    result = component == ".." ? result / ".." : MatchComponent(result, component);
    component.clear();
  };
  for (char c : windowsPath) {
    if (c == '\\' || c == '/') {
      flush();
    } else {
      component.push_back(c);
    }
  }
  flush();
  return result;
}

std::filesystem::path ResolveHostPath(std::string_view windowsPath) {
  return ResolveHostPath(windowsPath, std::filesystem::path("."));
}

}  // namespace velmora::platform
