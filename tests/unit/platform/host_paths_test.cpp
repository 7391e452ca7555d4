#include "platform/host_paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>

namespace velmora::platform {
namespace {

class HostPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of its own: ctest runs the cases of this file side by side.
    std::string name = (std::filesystem::temp_directory_path() / "velmora-paths-XXXXXX").string();
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    root = name;
    std::filesystem::create_directories(root / "sound");
    std::filesystem::create_directories(root / "back");
    std::ofstream(root / "sound" / "nigiwau.mid") << "x";
    std::ofstream(root / "back" / "back01.jpg") << "x";
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  std::filesystem::path root;
};

TEST_F(HostPaths, BothSpellingsOfTheMusicFolderReachTheSameFile) {
  EXPECT_EQ(ResolveHostPath(R"(.\Sound\nigiwau.mid)", root), root / "sound" / "nigiwau.mid");
  EXPECT_EQ(ResolveHostPath(R"(.\sound\nigiwau.mid)", root), root / "sound" / "nigiwau.mid");
  EXPECT_EQ(ResolveHostPath(R"(.\back\back01.jpg)", root), root / "back" / "back01.jpg");
}

TEST_F(HostPaths, NamesThatMatchNothingAreKeptAsWritten) {
  EXPECT_EQ(ResolveHostPath(R"(.\back\back05.jpg)", root), root / "back" / "back05.jpg");
  EXPECT_EQ(ResolveHostPath(R"(.\Missing\x.mid)", root), root / "Missing" / "x.mid");
}

TEST_F(HostPaths, AmbiguousCaseMatchIsNotGuessed) {
  std::filesystem::create_directories(root / "SOUND");
  std::filesystem::create_directories(root / "SoUnD");
  EXPECT_EQ(ResolveHostPath(R"(.\Sound\nigiwau.mid)", root), root / "Sound" / "nigiwau.mid");
}

}  // namespace
}  // namespace velmora::platform
