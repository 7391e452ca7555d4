// The font file's stream gives the file's bytes wherever FreeType reads, as
// a glyph at a time does: across the kept blocks' edges, at the end, and
// after more blocks than it keeps have been read.
#include "platform/sdl/font_file.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace velmora::platform {
namespace {

struct Closer {
  void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};

TEST(FontFile, ReadsTheFilesBytesWhereverItIsRead) {
  const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "font_file_test.bin";
  std::vector<std::uint8_t> bytes(40 * 4096 + 123);
  std::mt19937 random(7);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

  std::unique_ptr<SDL_RWops, Closer> rw(OpenFontFile(path.string()));
  ASSERT_TRUE(rw) << SDL_GetError();
  EXPECT_EQ(SDL_RWsize(rw.get()), static_cast<Sint64>(bytes.size()));
  const auto size = static_cast<std::int64_t>(bytes.size());
  struct Case {
    std::int64_t offset;
    std::size_t length;
  };
  std::vector<Case> cases = {{0, 1},          {4095, 2}, {4096, 4096},  {100, 3 * 4096}, {size - 10, 10},
                             {size - 10, 50}, {size, 4}, {size + 5, 4}, {8191, 1},       {0, bytes.size()}};
  // More blocks than are kept, in no order, each read twice.
  for (int i = 0; i < 200; ++i) {
    cases.push_back({static_cast<std::int64_t>(random() % bytes.size()), static_cast<std::size_t>(random() % 700 + 1)});
  }
  for (const Case& c : cases) {
    ASSERT_EQ(SDL_RWseek(rw.get(), c.offset, RW_SEEK_SET), c.offset);
    std::vector<std::uint8_t> got(c.length, 0xAA);
    const std::size_t read = SDL_RWread(rw.get(), got.data(), 1, c.length);
    const std::size_t expected =
        c.offset >= size ? 0 : std::min<std::size_t>(c.length, static_cast<std::size_t>(size - c.offset));
    ASSERT_EQ(read, expected) << "at " << c.offset << " for " << c.length;
    for (std::size_t k = 0; k < read; ++k) {
      ASSERT_EQ(got[k], bytes[static_cast<std::size_t>(c.offset) + k])
          << "at " << c.offset + static_cast<std::int64_t>(k);
    }
    EXPECT_EQ(SDL_RWtell(rw.get()), c.offset + static_cast<std::int64_t>(read));
  }
  // Relative seeks, and none before the start.
  ASSERT_EQ(SDL_RWseek(rw.get(), 10, RW_SEEK_SET), 10);
  EXPECT_EQ(SDL_RWseek(rw.get(), 5, RW_SEEK_CUR), 15);
  EXPECT_EQ(SDL_RWseek(rw.get(), -1, RW_SEEK_END), size - 1);
  EXPECT_LT(SDL_RWseek(rw.get(), -20, RW_SEEK_SET), 0);
  // Whole objects only: two bytes left make no object of four.
  std::uint8_t four[4];
  ASSERT_EQ(SDL_RWseek(rw.get(), -2, RW_SEEK_END), size - 2);
  EXPECT_EQ(SDL_RWread(rw.get(), four, 4, 1), 0u);
  rw.reset();  // Windows removes no file that is open
  std::filesystem::remove(path);

  EXPECT_EQ(OpenFontFile((std::filesystem::path(::testing::TempDir()) / "no such font.ttf").string()), nullptr);
}

}  // namespace
}  // namespace velmora::platform
