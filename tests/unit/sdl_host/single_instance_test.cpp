#include "platform/sdl/single_instance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace velmora::platform {
namespace {

class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/velmora-lock-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(SingleInstanceTest, SeesTheLockOfALiveProcessAndNotOfAnEndedOne) {
  const auto path = dir_ / "velmora.lock";
  int ready[2];
  int release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SingleInstance first(path);
    const char took = first.OtherInstanceRunning() ? 'n' : 'y';
    (void)!write(ready[1], &took, 1);
    char c;
    (void)!read(release[0], &c, 1);
    _exit(0);  // the lock goes with the process, without any tidying up
  }
  char took = 0;
  ASSERT_EQ(read(ready[0], &took, 1), 1);
  EXPECT_EQ(took, 'y');
  {
    SingleInstance second(path);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(second.OtherInstanceRunning());
    // One line that names the copy in the way, so that a hidden one can be found.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "velmora: another copy is running (process " + std::to_string(child) + "); this one ends\n");
  }
  (void)!write(release[1], "x", 1);
  int status = 0;
  waitpid(child, &status, 0);
  SingleInstance third(path);
  EXPECT_FALSE(third.OtherInstanceRunning());
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
}

TEST_F(SingleInstanceTest, DoesNotFollowASymlinkPlantedAtTheLockPath) {
  const auto target = dir_ / "victim";
  const auto path = dir_ / "velmora.lock";
  std::filesystem::create_symlink(target, path);
  SingleInstance instance(path);
  EXPECT_FALSE(instance.OtherInstanceRunning());
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_TRUE(std::filesystem::is_symlink(path));
}

TEST_F(SingleInstanceTest, LocksInTheRuntimeFolderOrTheTemporaryOne) {
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  const std::string restore = saved ? saved : "";
  chmod(dir_.c_str(), 0700);
  setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
  EXPECT_EQ(SingleInstance::DefaultLockPath(), dir_ / "velmora.lock");
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(SingleInstance::DefaultLockPath().filename(), "velmora-" + std::to_string(getuid()) + ".lock");
  if (saved) setenv("XDG_RUNTIME_DIR", restore.c_str(), 1);
}

}  // namespace
}  // namespace velmora::platform
