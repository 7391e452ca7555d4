#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace velmora::platform {

void PrepareProcess() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open gives the lowest free number, which is this one: those below it are open by now.
    const int null = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
  signal(SIGPIPE, SIG_IGN);
}

void WriteFatalLine(std::string_view message) {
  std::fflush(stderr);
  constexpr char kPrefix[] = "velmora: ";
  char newline = '\n';
  iovec parts[] = {{const_cast<char*>(kPrefix), sizeof kPrefix - 1},
                   {const_cast<char*>(message.data()), message.size()},
                   {&newline, 1}};
  while (writev(STDERR_FILENO, parts, 3) < 0 && errno == EINTR) {
  }
}

}  // namespace velmora::platform
