// The background generator as the build runs it: every picture the stage table
// names, 640 x 480 and decodable, the same bytes on every run, and a clear
// failure when it cannot write.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <turbojpeg.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// back05 is not used by the story, so there is none.
const std::set<std::string> kPictures{"back00.jpg", "back01.jpg", "back02.jpg", "back03.jpg", "back04.jpg",
                                      "back06.jpg", "back07.jpg", "back08.jpg", "back09.jpg", "back10.jpg",
                                      "back11.jpg", "back12.jpg", "back13.jpg"};

std::vector<unsigned char> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BackGen : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of its own: ctest runs the cases of this file side by side.
    std::string name = (fs::temp_directory_path() / "velmora-back-gen-XXXXXX").string();
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    root = name;
  }
  void TearDown() override { fs::remove_all(root); }

  struct Result {
    int status = -1;
    std::string error;
  };
  // Runs the generator with the given arguments, already quoted for the shell.
  Result Run(const std::string& arguments) const {
    const fs::path err = root / "stderr";
    const std::string command = std::string("'") + VELMORA_BACK_GEN + "' " + arguments + " 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    std::ostringstream text;
    text << std::ifstream(err).rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
  }
  // Built by appending: GCC 12 from -O2 on warns of an overlap that cannot
  // happen (-Wrestrict) in the operator+ that puts a prefix before a temporary.
  static std::string Quoted(const fs::path& path) {
    std::string quoted = "'";
    quoted += path.string();
    quoted += '\'';
    return quoted;
  }

  fs::path root;
};

TEST_F(BackGen, PaintsEveryPictureAsA640By480Jpeg) {
  const fs::path out = root / "back";
  ASSERT_EQ(Run(Quoted(out)).status, 0);
  std::set<std::string> written;
  for (const fs::directory_entry& entry : fs::directory_iterator(out)) {
    written.insert(entry.path().filename().string());
  }
  EXPECT_EQ(written, kPictures);
  tjhandle decoder = tjInitDecompress();
  ASSERT_NE(decoder, nullptr);
  for (const std::string& name : kPictures) {
    std::vector<unsigned char> jpeg = ReadFile(out / name);
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colours = 0;
    ASSERT_EQ(tjDecompressHeader3(decoder, jpeg.data(), jpeg.size(), &width, &height, &subsampling, &colours), 0)
        << name;
    EXPECT_EQ(width, 640) << name;
    EXPECT_EQ(height, 480) << name;
    EXPECT_EQ(colours, TJCS_YCbCr) << name;
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3U);
    EXPECT_EQ(tjDecompress2(decoder, jpeg.data(), jpeg.size(), rgb.data(), width, 0, height, TJPF_RGB, 0), 0)
        << name << ": " << tjGetErrorStr2(decoder);
  }
  tjDestroy(decoder);
}

TEST_F(BackGen, PaintsTheSameBytesOnEveryRun) {
  ASSERT_EQ(Run(Quoted(root / "first")).status, 0);
  ASSERT_EQ(Run(Quoted(root / "second")).status, 0);
  for (const std::string& name : kPictures) {
    EXPECT_TRUE(ReadFile(root / "first" / name) == ReadFile(root / "second" / name)) << name << " differs between runs";
  }
}

TEST_F(BackGen, FailsWithAClearMessageWhenItCannotWrite) {
  std::ofstream(root / "plain") << "not a folder";
  struct Case {
    const char* what;
    std::string arguments;
    std::string says;
  };
  const std::array cases{
      Case{"no folder given", "", "usage: back_gen <output folder>"},
      Case{"two folders given", Quoted(root / "a") + " " + Quoted(root / "b"), "usage: back_gen <output folder>"},
      Case{"a file where the folder should be", Quoted(root / "plain"), (root / "plain").string()},
      Case{"a folder under a file", Quoted(root / "plain" / "back"), (root / "plain").string()},
  };
  for (const Case& c : cases) {
    const Result result = Run(c.arguments);
    EXPECT_NE(result.status, 0) << c.what;
    EXPECT_NE(result.error.find(c.says), std::string::npos) << c.what << ": " << result.error;
  }
}

}  // namespace
