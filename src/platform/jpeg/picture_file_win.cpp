// Reading a picture's file on Windows: by its wide name, and in binary mode,
// where the C library's default text mode would end the read at the first
// byte 0x1A and turn CR LF pairs into LF.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/jpeg/picture_error.h"
#include "platform/jpeg/picture_file.h"

namespace velmora::platform {

PictureFile::PictureFile(const std::filesystem::path& path, std::string_view nameForErrors) : name_(nameForErrors) {
  fd_ = _wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd_ < 0) {
    // Windows will not open a folder as a file.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) FailPicture(name_, "it is a directory");
    FailPicture(name_, std::strerror(errno));
  }
  struct _stat64 st {};
  const char* problem = nullptr;
  if (_fstat64(fd_, &st) != 0) {
    problem = std::strerror(errno);
  } else if (!(st.st_mode & _S_IFREG)) {
    problem = "not a regular file";
  }
  if (problem != nullptr) {
    _close(fd_);
    FailPicture(name_, problem);
  }
  size_ = static_cast<std::uintmax_t>(st.st_size);
}

PictureFile::~PictureFile() { _close(fd_); }

std::size_t PictureFile::Read(std::uint8_t* out, std::size_t count) {
  const int n = _read(fd_, out, static_cast<unsigned>(count));
  if (n < 0) FailPicture(name_, std::strerror(errno));
  return static_cast<std::size_t>(n);
}

}  // namespace velmora::platform
