#include "platform/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace velmora::platform {
namespace {

bool IsDevNull(int fd) {
  struct stat st {};
  struct stat null {};
  return fstat(fd, &st) == 0 && stat("/dev/null", &null) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == null.st_rdev;
}

// In a child of its own: closes the streams named by `closed` (bit n for fd
// n), prepares the process and exits 0 only if every closed one is /dev/null,
// every other is the one it was, and the next file opened gets fd 3 or above.
void CheckStreams(unsigned closed) {
  struct stat before[3]{};
  for (int fd = 0; fd <= 2; ++fd) {
    if (closed & (1u << fd)) {
      close(fd);
    } else if (fstat(fd, &before[fd]) != 0) {
      _exit(2);
    }
  }
  PrepareProcess();
  for (int fd = 0; fd <= 2; ++fd) {
    struct stat now {};
    if (fstat(fd, &now) != 0) _exit(3);
    if ((closed & (1u << fd)) ? !IsDevNull(fd) : now.st_ino != before[fd].st_ino) _exit(4);
  }
  const int next = open("/proc/self/exe", O_RDONLY);
  _exit(next >= 3 ? 0 : 5);
}

TEST(PrepareProcessDeathTest, ClosedStandardStreamsAreFilledBeforeAnyFileCanTakeTheirNumbers) {
  for (unsigned closed : {0b001u, 0b010u, 0b100u, 0b011u, 0b101u, 0b110u, 0b111u, 0b000u}) {
    SCOPED_TRACE(closed);
    EXPECT_EXIT(CheckStreams(closed), testing::ExitedWithCode(0), "");
  }
}

TEST(PrepareProcessDeathTest, AWriteToAPipeWithNoReaderFailsInsteadOfKilling) {
  EXPECT_EXIT(
      {
        PrepareProcess();
        int fds[2];
        if (pipe(fds) != 0) _exit(2);
        close(fds[0]);
        const bool failed = write(fds[1], "x", 1) < 0 && errno == EPIPE;
        _exit(failed ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// In a child, which alone has the limit: 64 MB of room, then 16 MB taken.
[[maybe_unused]] [[noreturn]] void MeasureRoom() {
  constexpr std::size_t kMb = 1 << 20;
  if (AddressSpaceLeft().has_value()) _exit(2);  // the test runs with no limit
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  unsigned long long pages = 0;
  if (!statm || std::fscanf(statm, "%llu", &pages) != 1) _exit(3);
  std::fclose(statm);
  const rlim_t limit = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + 64 * kMb;
  const rlimit cut{limit, limit};
  if (setrlimit(RLIMIT_AS, &cut) != 0) _exit(4);
  const std::size_t before = AddressSpaceLeft().value_or(0);
  void* taken = mmap(nullptr, 16 * kMb, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (taken == MAP_FAILED) _exit(5);
  const std::size_t after = AddressSpaceLeft().value_or(0);
  // Reading statm maps a page or two of its own.
  const bool near = before > 63 * kMb && before <= 64 * kMb && before - after >= 16 * kMb && before - after < 17 * kMb;
  _exit(near ? 0 : 1);
}

TEST(AddressSpaceLeftDeathTest, CountsDownFromTheLimitAsMemoryIsMapped) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit leaves";
#else
  rlimit address{};
  rlimit data{};
  getrlimit(RLIMIT_AS, &address);
  getrlimit(RLIMIT_DATA, &data);
  if (address.rlim_cur != RLIM_INFINITY || data.rlim_cur != RLIM_INFINITY) GTEST_SKIP() << "a limit is set already";
  EXPECT_EXIT(MeasureRoom(), testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
}  // namespace velmora::platform
