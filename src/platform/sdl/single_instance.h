// One copy of the program per user at a time, whatever the environment says:
// a Unix socket bound to a name in the abstract namespace that carries the
// user id. The system frees the name when the holder ends, however it ends,
// and nothing is left on disk. On Windows, a named mutex of the user's, which
// the system likewise releases.
#pragma once

#include <string>

namespace velmora::platform {

class SingleInstance {
 public:
  explicit SingleInstance(std::string name);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // velmora-<uid>: the same for every copy of one user, from no variable of
  // the environment, so no two runtime or temporary folders make two copies.
  // On Windows, the mutex's name: Global\velmora-<the user's SID>.
  static std::string DefaultName();

  // True when another process of this user holds the name; then one line on
  // stderr says so, with the holder's process id. Otherwise this process
  // takes the name and keeps it until it ends; a process it forks (the
  // error box SDL shows from one) does not keep it. A name held by another
  // user is not ours to judge by: the program then runs.
  bool OtherInstanceRunning();

 private:
  std::string name_;
#ifdef _WIN32
  void* mutex_ = nullptr;
  void* holderId_ = nullptr;  // a mapping that holds the holder's process id
#else
  int fd_ = -1;
#endif
};

}  // namespace velmora::platform
