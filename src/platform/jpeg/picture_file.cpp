// Reading a picture's file on POSIX systems.
#include "platform/jpeg/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/jpeg/picture_error.h"

namespace velmora::platform {

PictureFile::PictureFile(const std::filesystem::path& path, std::string_view nameForErrors) : name_(nameForErrors) {
  fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd_ < 0) FailPicture(name_, std::strerror(errno));
  struct stat st {};
  const char* problem = nullptr;
  if (fstat(fd_, &st) != 0) {
    problem = std::strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    problem = "it is a directory";
  } else if (!S_ISREG(st.st_mode)) {
    problem = "not a regular file";
  }
  if (problem != nullptr) {
    close(fd_);
    FailPicture(name_, problem);
  }
  size_ = static_cast<std::uintmax_t>(st.st_size);
}

PictureFile::~PictureFile() { close(fd_); }

std::size_t PictureFile::Read(std::uint8_t* out, std::size_t count) {
  for (;;) {
    const ssize_t n = read(fd_, out, count);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) FailPicture(name_, std::strerror(errno));
  }
}

}  // namespace velmora::platform
