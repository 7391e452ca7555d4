// Reading a picture's file on POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/fatal.h"
#include "platform/jpeg/jpeg_decode.h"

namespace velmora::platform {

namespace {

[[noreturn]] void Fail(std::string_view name, std::string_view reason) {
  throw FatalError("cannot load the picture " + std::string(name) + ": " + std::string(reason));
}

struct FdCloser {
  int fd;
  ~FdCloser() { close(fd); }
};

}  // namespace

Image LoadJpegFile(const std::filesystem::path& path, std::string_view nameForErrors) try {
  // One descriptor for the checks and the read, so the file checked is the file read.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) Fail(nameForErrors, std::strerror(errno));
  const FdCloser closer{fd};
  struct stat st {};
  if (fstat(fd, &st) != 0) Fail(nameForErrors, std::strerror(errno));
  if (S_ISDIR(st.st_mode)) Fail(nameForErrors, "it is a directory");
  if (!S_ISREG(st.st_mode)) Fail(nameForErrors, "not a regular file");
  if (st.st_size == 0) Fail(nameForErrors, "the file is empty");
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxJpegFileBytes) {
    Fail(nameForErrors, "the file is larger than " + std::to_string(kMaxJpegFileBytes >> 20) + " MiB");
  }
  std::vector<std::uint8_t> data(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  while (got < data.size()) {
    const ssize_t n = read(fd, data.data() + got, data.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(nameForErrors, std::strerror(errno));
    if (n == 0) break;  // the file shrank while we read it
    got += static_cast<std::size_t>(n);
  }
  data.resize(got);
  return DecodeJpeg(data, nameForErrors);
} catch (const std::bad_alloc&) {
  Fail(nameForErrors, "not enough memory to read it");
}

}  // namespace velmora::platform
