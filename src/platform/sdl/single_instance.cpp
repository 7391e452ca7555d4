#include "platform/sdl/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace velmora::platform {

SingleInstance::SingleInstance(std::filesystem::path lockPath) : lockPath_(std::move(lockPath)) {}

SingleInstance::~SingleInstance() {
  if (fd_ >= 0) close(fd_);
}

std::filesystem::path SingleInstance::DefaultLockPath() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
    struct stat st {};
    if (stat(runtime, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid()) {
      return std::filesystem::path(runtime) / "velmora.lock";
    }
  }
  std::error_code error;
  std::filesystem::path temp = std::filesystem::temp_directory_path(error);
  if (error) temp = "/tmp";
  return temp / ("velmora-" + std::to_string(getuid()) + ".lock");
}

bool SingleInstance::OtherInstanceRunning() {
  if (fd_ >= 0) return false;  // we hold it already
  const int fd = open(lockPath_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
  if (fd < 0) {
    std::fprintf(stderr, "velmora: cannot use the lock file %s (%s); not checking for another copy\n",
                 lockPath_.c_str(), std::strerror(errno));
    return false;
  }
  struct stat st {};
  // In a shared temporary folder another user could plant the file and hold its lock.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != getuid()) {
    std::fprintf(stderr, "velmora: the lock file %s is not ours; not checking for another copy\n", lockPath_.c_str());
    close(fd);
    return false;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    if (held) ReportHolder(fd);
    close(fd);
    return held;
  }
  fd_ = fd;
  // The holder's process id, for the copy that finds the lock taken: a copy
  // with no window on show can then be found and ended. Should the write
  // fail, only that notice goes without the id.
  const std::string pid = std::to_string(getpid()) + "\n";
  if (ftruncate(fd, 0) == 0) (void)!pwrite(fd, pid.data(), pid.size(), 0);
  return false;
}

void SingleInstance::ReportHolder(int fd) const {
  char text[24] = {};
  const ssize_t n = pread(fd, text, sizeof text - 1, 0);
  const long pid = n > 0 ? std::strtol(text, nullptr, 10) : 0;
  if (pid > 0) {
    std::fprintf(stderr, "velmora: another copy is running (process %ld); this one ends\n", pid);
  } else {
    std::fprintf(stderr, "velmora: another copy is running (it holds %s); this one ends\n", lockPath_.c_str());
  }
}

}  // namespace velmora::platform
