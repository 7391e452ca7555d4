// Reading a picture's file on Windows: by its wide name, and in binary mode,
// where the C library's default text mode would end the read at the first
// byte 0x1A and turn CR LF pairs into LF.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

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
  ~FdCloser() { _close(fd); }
};

}  // namespace

Image LoadJpegFile(const std::filesystem::path& path, std::string_view nameForErrors) try {
  // One descriptor for the checks and the read, so the file checked is the file read.
  const int fd = _wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) {
    // Windows will not open a folder as a file.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) Fail(nameForErrors, "it is a directory");
    Fail(nameForErrors, std::strerror(errno));
  }
  const FdCloser closer{fd};
  struct _stat64 st {};
  if (_fstat64(fd, &st) != 0) Fail(nameForErrors, std::strerror(errno));
  if (!(st.st_mode & _S_IFREG)) Fail(nameForErrors, "not a regular file");
  if (st.st_size == 0) Fail(nameForErrors, "the file is empty");
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxJpegFileBytes) {
    Fail(nameForErrors, "the file is larger than " + std::to_string(kMaxJpegFileBytes >> 20) + " MiB");
  }
  std::vector<std::uint8_t> data(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  while (got < data.size()) {
    const int n = _read(fd, data.data() + got, static_cast<unsigned>(data.size() - got));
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
