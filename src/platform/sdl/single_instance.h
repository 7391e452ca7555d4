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

  // True when another process holds the lock; then one line on stderr says
  // so, with the holder's process id. Otherwise this process takes the lock,
  // writes its id into the file and keeps the lock until it ends. A lock file that cannot be used safely (a
  // symbolic link, another user's file) is not followed; the program then runs.
  bool OtherInstanceRunning();

 private:
  void ReportHolder(int fd) const;

  std::filesystem::path lockPath_;
  int fd_ = -1;
};

}  // namespace velmora::platform
