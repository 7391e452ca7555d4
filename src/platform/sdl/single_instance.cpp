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
    close(fd);
    return held;
  }
  fd_ = fd;
  return false;
}

}  // namespace velmora::platform
