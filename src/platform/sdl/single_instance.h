// One copy of the program per user at a time: an advisory lock on a file that
// the system releases when the holder ends, however it ends.
#pragma once

#include <filesystem>

namespace velmora::platform {

class SingleInstance {
 public:
  explicit SingleInstance(std::filesystem::path lockPath);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // $XDG_RUNTIME_DIR/velmora.lock, or velmora-<uid>.lock in the temporary folder.
  static std::filesystem::path DefaultLockPath();

  // True when another process holds the lock. Otherwise this process takes it
  // and keeps it until it ends. A lock file that cannot be used safely (a
  // symbolic link, another user's file) is not followed; the program then runs.
  bool OtherInstanceRunning();

 private:
  std::filesystem::path lockPath_;
  int fd_ = -1;
};

}  // namespace velmora::platform
