#include "platform/sdl/single_instance.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace velmora::platform {

namespace {

// The socket this process holds the name with. A forked child closes its
// copy at once: SDL's error box runs in one, and a box left on screen by a
// killed program must not keep every new start out.
std::atomic<int> heldSocket{-1};

void CloseHeldSocketInChild() {
  const int fd = heldSocket.load();
  if (fd >= 0) close(fd);
}

// The address of NAME in the abstract namespace: a leading zero byte, then
// the name, its length given by the address length rather than an ending zero.
socklen_t AbstractAddress(const std::string& name, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  const std::size_t length = std::min(name.size(), sizeof address.sun_path - 1);
  std::memcpy(address.sun_path + 1, name.data(), length);
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

// Who listens on the name, as the system tells it: 0, or the error of the
// connection. A copy that binds and has not yet listened is given a moment.
int AskHolder(const sockaddr_un& address, socklen_t length, ucred& holder) {
  int error = ECONNREFUSED;
  for (int attempt = 0; attempt < 3 && error == ECONNREFUSED; ++attempt) {
    if (attempt > 0) {
      const timespec pause{0, 20'000'000};
      nanosleep(&pause, nullptr);
    }
    const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (probe < 0) return errno;
    socklen_t size = sizeof holder;
    error = connect(probe, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                    getsockopt(probe, SOL_SOCKET, SO_PEERCRED, &holder, &size) == 0
                ? 0
                : errno;
    close(probe);
  }
  return error;
}

}  // namespace

SingleInstance::SingleInstance(std::string name) : name_(std::move(name)) {}

SingleInstance::~SingleInstance() {
  if (fd_ < 0) return;
  int expected = fd_;
  heldSocket.compare_exchange_strong(expected, -1);
  close(fd_);
}

std::string SingleInstance::DefaultName() { return "velmora-" + std::to_string(getuid()); }

bool SingleInstance::OtherInstanceRunning() {
  if (fd_ >= 0) return false;  // we hold it already
  sockaddr_un address;
  const socklen_t length = AbstractAddress(name_, address);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    std::fprintf(stderr, "velmora: cannot make a socket (%s); not checking for another copy\n", std::strerror(errno));
    return false;
  }
  // A copy that cannot connect (a start while many others queue) is still
  // told of the holder; the backlog is deep so that it rarely comes to that.
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 && listen(fd, SOMAXCONN) == 0) {
    static const bool registered = pthread_atfork(nullptr, nullptr, CloseHeldSocketInChild) == 0;
    (void)registered;
    fd_ = fd;
    heldSocket.store(fd);
    return false;
  }
  const int bindError = errno;
  close(fd);
  if (bindError != EADDRINUSE) {
    std::fprintf(stderr, "velmora: cannot take the name @%s (%s); not checking for another copy\n", name_.c_str(),
                 std::strerror(bindError));
    return false;
  }
  ucred holder{};
  const int askError = AskHolder(address, length, holder);
  const bool known = askError == 0;
  if (askError == ECONNREFUSED) {
    // Our copies listen as soon as they bind: a name bound without a
    // listener is none of ours, and cannot keep this one from running.
    std::fprintf(stderr, "velmora: something else holds the name @%s; not checking for another copy\n", name_.c_str());
    return false;
  }
  if (known && holder.uid != getuid()) {
    // Anyone may bind a name in the abstract namespace: another user's copy
    // cannot keep ours from running.
    std::fprintf(stderr, "velmora: another user holds the name @%s; not checking for another copy\n", name_.c_str());
    return false;
  }
  if (known) {
    std::fprintf(stderr, "velmora: another copy is running (process %ld); this one ends\n",
                 static_cast<long>(holder.pid));
  } else {
    std::fprintf(stderr, "velmora: another copy is running (it holds the name @%s); this one ends\n", name_.c_str());
  }
  return true;
}

}  // namespace velmora::platform
