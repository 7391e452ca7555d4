#include <new>
#include <string>
#include <vector>

#include "platform/jpeg/jpeg_decode.h"
#include "platform/jpeg/picture_error.h"
#include "platform/jpeg/picture_file.h"

namespace velmora::platform {

Image LoadJpegFile(const std::filesystem::path& path, std::string_view nameForErrors) try {
  PictureFile file(path, nameForErrors);
  if (file.size() == 0) FailPicture(nameForErrors, "the file is empty");
  if (file.size() > kMaxJpegFileBytes) {
    FailPicture(nameForErrors, "the file is larger than " + std::to_string(kMaxJpegFileBytes >> 20) + " MiB");
  }
  std::vector<std::uint8_t> data(static_cast<std::size_t>(file.size()));
  std::size_t got = 0;
  while (got < data.size()) {
    const std::size_t n = file.Read(data.data() + got, data.size() - got);
    if (n == 0) break;  // the file shrank while we read it
    got += n;
  }
  data.resize(got);
  return DecodeJpeg(data, nameForErrors);
} catch (const std::bad_alloc&) {
  FailPicture(nameForErrors, "not enough memory to read it");
}

}  // namespace velmora::platform
