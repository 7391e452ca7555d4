#include "platform/process.h"

#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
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
#ifdef __GLIBC__
  // Under an address-space limit every thread's own malloc arena would
  // reserve 64 MB of it, and a few threads would leave nothing for the
  // program: then all threads share one.
  if (AddressSpaceLeft()) mallopt(M_ARENA_MAX, 1);
  // A block of 128 kB or more (the SoundFont's big samples) gets pages of its
  // own, given back whole when it is freed. Left to itself, glibc raises this
  // bound to the largest block freed so far, and big samples then land between
  // small blocks, where how much of them can be given back depends on the order
  // pieces of music came and went in.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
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

bool RefuseTooLittleAddressSpace() {
  rlimit address{};
  if (getrlimit(RLIMIT_AS, &address) != 0 || address.rlim_cur == RLIM_INFINITY) return false;
  if (address.rlim_cur >= kAddressSpaceFloor) return false;
  char line[160];
  const int length = std::snprintf(
      line, sizeof line, "the address space is limited to %llu kB (ulimit -v); the program needs %llu kB at least",
      static_cast<unsigned long long>(address.rlim_cur / 1024),
      static_cast<unsigned long long>(kAddressSpaceFloor / 1024));
  WriteFatalLine(std::string_view(line, length < 0 ? 0 : std::min<std::size_t>(length, sizeof line - 1)));
  return true;
}

std::optional<std::size_t> AddressSpaceLeft() {
  rlimit address{};
  rlimit data{};
  if (getrlimit(RLIMIT_AS, &address) != 0) address.rlim_cur = RLIM_INFINITY;
  if (getrlimit(RLIMIT_DATA, &data) != 0) data.rlim_cur = RLIM_INFINITY;
  if (address.rlim_cur == RLIM_INFINITY && data.rlim_cur == RLIM_INFINITY) return std::nullopt;
  // statm: the whole mapped size, then four fields, then data and stack, in pages.
  unsigned long long pages[6] = {};
  FILE* statm = std::fopen("/proc/self/statm", "re");
  if (!statm) return std::size_t{0};  // no way to know: as good as no room
  const int got = std::fscanf(statm, "%llu %llu %llu %llu %llu %llu", &pages[0], &pages[1], &pages[2], &pages[3],
                              &pages[4], &pages[5]);
  std::fclose(statm);
  if (got != 6) return std::size_t{0};
  const auto pageBytes = static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
  const auto left = [](rlim_t limit, unsigned long long used) {
    if (limit == RLIM_INFINITY) return ~0ull;
    return limit > used ? static_cast<unsigned long long>(limit) - used : 0ull;
  };
  const unsigned long long room =
      std::min(left(address.rlim_cur, pages[0] * pageBytes), left(data.rlim_cur, pages[5] * pageBytes));
  return static_cast<std::size_t>(room);
}

}  // namespace velmora::platform
