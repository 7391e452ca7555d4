// Maps the program's Windows-style relative names (".\Sound\nigiwau.mid") onto
// the host's file system.
#pragma once

#include <filesystem>
#include <string_view>

namespace velmora::platform {

// Backslashes become separators, "." is `base`, and a component that does not
// exist in that exact letter case matches the one directory entry equal to it
// ignoring ASCII case, so ".\Sound\" and ".\sound\" reach the same folder.
// Components that match nothing are kept as written, so the caller's open fails
// with the name it asked for.
std::filesystem::path ResolveHostPath(std::string_view windowsPath, const std::filesystem::path& base);

// Relative to the process's current directory.
std::filesystem::path ResolveHostPath(std::string_view windowsPath);

}  // namespace velmora::platform
