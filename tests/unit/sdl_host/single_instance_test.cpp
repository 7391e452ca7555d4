#include "platform/sdl/single_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

namespace velmora::platform {
namespace {

// A name of this test run's own, so that a copy of the program running on
// this machine is never met.
std::string TestName(const char* what) { return "velmora-test-" + std::to_string(getpid()) + "-" + what; }

// A child that runs BODY, tells the parent it is ready, and waits to be let go.
class Child {
 public:
  template <typename Body>
  explicit Child(Body body) {
    EXPECT_EQ(pipe(ready_), 0);
    EXPECT_EQ(pipe(release_), 0);
    pid_ = fork();
    if (pid_ == 0) {
      const char said = body();
      (void)!write(ready_[1], &said, 1);
      char c;
      (void)!read(release_[0], &c, 1);
      _exit(0);  // whatever it holds goes with the process, without any tidying up
    }
    EXPECT_EQ(read(ready_[0], &said_, 1), 1);
  }
  ~Child() {
    End();
    for (int fd : {ready_[0], ready_[1], release_[0], release_[1]}) close(fd);
  }
  void End() {
    if (pid_ <= 0) return;
    (void)!write(release_[1], "x", 1);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  pid_t pid() const { return pid_; }
  char said() const { return said_; }

 private:
  int ready_[2] = {-1, -1};
  int release_[2] = {-1, -1};
  pid_t pid_ = -1;
  char said_ = 0;
};

TEST(SingleInstance, SeesTheNameOfALiveCopyAndNotOfAnEndedOne) {
  const std::string name = TestName("live");
  Child first([&] {
    auto* held = new SingleInstance(name);  // kept until the child ends
    return held->OtherInstanceRunning() ? 'n' : 'y';
  });
  EXPECT_EQ(first.said(), 'y');
  {
    SingleInstance second(name);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(second.OtherInstanceRunning());
    // One line that names the copy in the way, so that a hidden one can be found.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "velmora: another copy is running (process " + std::to_string(first.pid()) + "); this one ends\n");
  }
  first.End();
  SingleInstance third(name);
  EXPECT_FALSE(third.OtherInstanceRunning());
}

// What SDL's error box is: a child forked from the program. The program that
// ends (killed, say) while the child lives on leaves the name free.
TEST(SingleInstance, AForkedChildDoesNotKeepTheName) {
  const std::string name = TestName("fork");
  auto* program = new SingleInstance(name);
  ASSERT_FALSE(program->OtherInstanceRunning());
  Child box([] { return 'b'; });
  delete program;
  SingleInstance next(name);
  testing::internal::CaptureStderr();
  const bool refused = next.OtherInstanceRunning();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(refused) << said;
}

// binds NAME in the abstract namespace on a socket of its own, listening or not.
int BindRaw(const std::string& name, bool listening) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 || (listening && listen(fd, 1) != 0)) {
    close(fd);
    return -1;
  }
  return fd;
}

// Anyone may bind a name in the abstract namespace. What is not one of this
// user's copies keeps no copy from running, and says so.
TEST(SingleInstance, ANameHeldByAnythingButACopyOfOursDoesNotStopThisOne) {
  {
    const std::string name = TestName("bound");
    const int fd = BindRaw(name, false);
    ASSERT_GE(fd, 0);
    SingleInstance copy(name);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(copy.OtherInstanceRunning());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "velmora: something else holds the name @" + name + "; not checking for another copy\n");
    close(fd);
  }
  if (getuid() != 0) GTEST_SKIP() << "another user's copy needs root to become that user";
  const std::string name = TestName("other-user");
  Child other([&] {
    if (setuid(65534) != 0) return 'u';
    return BindRaw(name, true) >= 0 ? 'y' : 'n';
  });
  ASSERT_EQ(other.said(), 'y');
  SingleInstance copy(name);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(copy.OtherInstanceRunning());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "velmora: another user holds the name @" + name + "; not checking for another copy\n");
}

// Two runtime folders, or one and none, made two copies when the lock lived
// in a folder the environment named.
TEST(SingleInstance, TheNameIsTheUsersWhateverTheEnvironmentSays) {
  const std::string expected = "velmora-" + std::to_string(getuid());
  const char* savedRuntime = std::getenv("XDG_RUNTIME_DIR");
  const char* savedTemp = std::getenv("TMPDIR");
  const std::string runtime = savedRuntime ? savedRuntime : "";
  const std::string temp = savedTemp ? savedTemp : "";
  for (const char* folder : {"/run/user/a", "/tmp/b", static_cast<const char*>(nullptr)}) {
    if (folder) {
      setenv("XDG_RUNTIME_DIR", folder, 1);
      setenv("TMPDIR", folder, 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
      unsetenv("TMPDIR");
    }
    EXPECT_EQ(SingleInstance::DefaultName(), expected) << (folder ? folder : "neither set");
  }
  savedRuntime ? setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1) : unsetenv("XDG_RUNTIME_DIR");
  savedTemp ? setenv("TMPDIR", temp.c_str(), 1) : unsetenv("TMPDIR");
}

}  // namespace
}  // namespace velmora::platform
