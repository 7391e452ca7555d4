// A picture's file opened for reading by the system's own calls: one
// descriptor for the checks and the read, so the file checked is the file
// read. Every failure is the picture's FatalError, naming it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace velmora::platform {

class PictureFile {
 public:
  // Fails on a file that cannot be opened or is not a regular file.
  PictureFile(const std::filesystem::path& path, std::string_view nameForErrors);
  ~PictureFile();
  PictureFile(const PictureFile&) = delete;
  PictureFile& operator=(const PictureFile&) = delete;

  std::uintmax_t size() const { return size_; }
  // Up to `count` bytes; 0 at the end of the file.
  std::size_t Read(std::uint8_t* out, std::size_t count);

 private:
  std::string_view name_;
  int fd_ = -1;
  std::uintmax_t size_ = 0;
};

}  // namespace velmora::platform
