#include "platform/jpeg/jpeg_decode.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fatal.h"

namespace velmora::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Compresses a w x h picture of one colour, given in `format`'s channels.
Bytes Compress(int w, int h, int format, int subsampling, std::vector<std::uint8_t> pixel, int quality = 100,
               int flags = 0) {
  const int channels = tjPixelSize[format];
  std::vector<std::uint8_t> src;
  for (int i = 0; i < w * h; ++i) src.insert(src.end(), pixel.begin(), pixel.begin() + channels);
  tjhandle tj = tjInitCompress();
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  EXPECT_EQ(tjCompress2(tj, src.data(), w, w * channels, h, format, &jpeg, &size, subsampling, quality, flags), 0)
      << tjGetErrorStr2(tj);
  Bytes out(jpeg, jpeg + size);
  tjFree(jpeg);
  tjDestroy(tj);
  return out;
}

Bytes SmallRgb() { return Compress(16, 8, TJPF_RGB, TJSAMP_444, {200, 30, 90}); }

// The frame header's height and width fields, wherever the encoder put them.
Bytes WithSize(Bytes jpeg, int w, int h) {
  for (std::size_t i = 0; i + 9 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC1 || jpeg[i + 1] == 0xC2)) {
      jpeg[i + 5] = static_cast<std::uint8_t>(h >> 8);
      jpeg[i + 6] = static_cast<std::uint8_t>(h);
      jpeg[i + 7] = static_cast<std::uint8_t>(w >> 8);
      jpeg[i + 8] = static_cast<std::uint8_t>(w);
      return jpeg;
    }
  }
  ADD_FAILURE() << "no frame header";
  return jpeg;
}

std::string DecodeError(const Bytes& data) {
  try {
    DecodeJpeg(data, ".\\back\\x.jpg");
  } catch (const FatalError& e) {
    return e.what();
  }
  return "decoded";
}

TEST(DecodeJpeg, RefusesUnusableData) {
  const Bytes good = SmallRgb();
  const struct {
    const char* what;
    Bytes data;
  } cases[] = {
      {"empty", {}},
      {"not a JPEG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
      {"cut after the header", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() * 2 / 3))},
      {"without its end", Bytes(good.begin(), good.end() - 2)},
      {"only the start marker", {0xFF, 0xD8, 0xFF, 0xD9}},
      {"60000 x 60000 in its header", WithSize(good, 60000, 60000)},
      {"4097 pixels wide", WithSize(good, 4097, 8)},
  };
  for (const auto& c : cases) {
    const std::string error = DecodeError(c.data);
    EXPECT_TRUE(error.starts_with("cannot load the picture .\\back\\x.jpg: ")) << c.what << ": " << error;
  }
  EXPECT_NE(DecodeError(WithSize(good, 60000, 60000)).find("60000 x 60000"), std::string::npos);
}

TEST(DecodeJpeg, DecodesColourGreyAndCmykToRgb) {
  auto near = [](Pixel got, Pixel want) {
    for (int shift : {16, 8, 0}) {
      if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) > 3)
        return false;
    }
    return (got & 0xFF000000u) == 0;
  };
  const struct {
    const char* what;
    Bytes data;
    Pixel want;
  } cases[] = {
      {"RGB 4:4:4", SmallRgb(), Rgb(200, 30, 90)},
      {"RGB 4:2:0", Compress(32, 16, TJPF_RGB, TJSAMP_420, {10, 220, 40}), Rgb(10, 220, 40)},
      {"grey", Compress(16, 16, TJPF_GRAY, TJSAMP_GRAY, {77}), Rgb(77, 77, 77)},
      // Adobe's inverted CMYK: 255 is no ink, so full magenta and yellow ink on no black is red.
      {"CMYK red", Compress(16, 16, TJPF_CMYK, TJSAMP_444, {255, 0, 0, 255}), Rgb(255, 0, 0)},
      {"CMYK half black", Compress(16, 16, TJPF_CMYK, TJSAMP_444, {255, 255, 255, 128}), Rgb(128, 128, 128)},
  };
  for (const auto& c : cases) {
    const Image image = DecodeJpeg(c.data, "x");
    ASSERT_GT(image.width, 0) << c.what;
    ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * image.height) << c.what;
    EXPECT_TRUE(near(image.At(0, 0), c.want)) << c.what << std::hex << " got " << image.At(0, 0);
    EXPECT_TRUE(near(image.At(image.width - 1, image.height - 1), c.want)) << c.what;
  }
}

// In a child process, which alone has the limit: decodes with the address
// space cut to `headroomMb` more than the process holds, and exits 0 when the
// failure was the file's named want of memory.
[[maybe_unused]] [[noreturn]] void DecodeWithLittleMemory(const Bytes& jpeg, int headroomMb) {
  long pages = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  const rlim_t limit =
      static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (static_cast<rlim_t>(headroomMb) << 20);
  const rlimit cut{limit, limit};
  if (pages == 0 || setrlimit(RLIMIT_AS, &cut) != 0) _exit(2);
  const std::string error = DecodeError(jpeg);
  std::fprintf(stderr, "%s\n", error.c_str());
  _exit(error == "cannot load the picture .\\back\\x.jpg: not enough memory to decode it" ? 0 : 1);
}

TEST(DecodeJpegDeathTest, MemoryRunningOutIsTheFilesFatalError) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit leaves";
#else
  // The largest picture's pixels take 64 MB (CMYK's channels as much again),
  // so 40 MB more than the process holds is too little for them. A
  // progressive file's coefficients take the decoder another 96 MB (128 for
  // CMYK) of its own: there the pixels fit and the decoder's allocator is the
  // one that runs out, which it reports only in words.
  struct Case {
    int format;
    int flags;
    std::vector<int> headroomsMb;
  };
  const Case cases[] = {
      {TJPF_RGB, 0, {40}},
      {TJPF_CMYK, 0, {40}},
      {TJPF_RGB, TJFLAG_PROGRESSIVE, {40, 100, 140}},
      {TJPF_CMYK, TJFLAG_PROGRESSIVE, {40, 150, 200}},
  };
  for (const Case& c : cases) {
    const Bytes jpeg = Compress(kMaxJpegSide, kMaxJpegSide, c.format, TJSAMP_444, {10, 20, 30, 40}, 50, c.flags);
    for (const int headroom : c.headroomsMb) {
      SCOPED_TRACE(testing::Message() << "format " << c.format << ", flags " << c.flags << ", " << headroom << " MB");
      EXPECT_EXIT(DecodeWithLittleMemory(jpeg, headroom), testing::ExitedWithCode(0), "");
    }
  }
#endif
}

TEST(DecodeJpeg, KeepsRowsTopDown) {
  // Top half black, bottom half white.
  std::vector<std::uint8_t> src(16 * 16 * 3, 0);
  std::fill(src.begin() + 16 * 8 * 3, src.end(), 255);
  tjhandle tj = tjInitCompress();
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  ASSERT_EQ(tjCompress2(tj, src.data(), 16, 48, 16, TJPF_RGB, &jpeg, &size, TJSAMP_444, 100, 0), 0);
  const Image image = DecodeJpeg(Bytes(jpeg, jpeg + size), "x");
  tjFree(jpeg);
  tjDestroy(tj);
  EXPECT_LT(image.At(3, 1) & 0xFF, 8u);
  EXPECT_GT(image.At(3, 14) & 0xFF, 247u);
}

class LoadJpegFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/velmora-jpeg-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path Write(const std::string& name, const Bytes& data) {
    std::ofstream(dir_ / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return dir_ / name;
  }
  std::string Error(const std::filesystem::path& path) {
    try {
      LoadJpegFile(path, ".\\back\\back01.jpg");
    } catch (const FatalError& e) {
      return e.what();
    }
    return "loaded";
  }
  std::filesystem::path dir_;
};

TEST_F(LoadJpegFileTest, ReportsTheFileAsNamedAndWhy) {
  mkfifo((dir_ / "fifo").c_str(), 0600);
  std::filesystem::create_directory(dir_ / "folder.jpg");
  const struct {
    std::filesystem::path path;
    const char* reason;
  } cases[] = {
      {dir_ / "missing.jpg", "No such file or directory"},
      {dir_ / "folder.jpg", "it is a directory"},
      {dir_ / "fifo", "not a regular file"},
      {Write("empty.jpg", {}), "the file is empty"},
      {Write("text.jpg", {'h', 'e', 'l', 'l', 'o'}), "not a JPEG file"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Error(c.path), std::string("cannot load the picture .\\back\\back01.jpg: ") + c.reason) << c.path;
  }
}

TEST_F(LoadJpegFileTest, RefusesAHugeFileWithoutReadingIt) {
  const auto path = dir_ / "huge.jpg";
  std::ofstream(path).put('\xFF');
  std::filesystem::resize_file(path, kMaxJpegFileBytes + 1);
  EXPECT_NE(Error(path).find("larger than 32 MiB"), std::string::npos);
}

TEST_F(LoadJpegFileTest, LoadsAGoodFile) {
  const Image image = LoadJpegFile(Write("good.jpg", SmallRgb()), "x");
  EXPECT_EQ(image.width, 16);
  EXPECT_EQ(image.height, 8);
}

}  // namespace
}  // namespace velmora::platform
