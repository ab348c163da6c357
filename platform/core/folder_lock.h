// One run per folder at a time: an advisory lock a batch or series takes on its output folder.
//
// The lock is the file ".run.lock" in the folder, holding the process id of the run that holds
// it. Where the system has flock the file is also locked, and the lock ends with the process
// whatever way it ends; elsewhere a lock file whose process no longer runs is stale. A stale lock
// is taken over. Programs that do not take the lock are not kept out: it is advisory.
#pragma once
#include <string>

namespace platform {

inline constexpr const char* kFolderLockName = ".run.lock";

class CFolderLock {
 public:
  CFolderLock() = default;
  ~CFolderLock() { Release(); }
  CFolderLock(const CFolderLock&) = delete;
  CFolderLock& operator=(const CFolderLock&) = delete;

  // False, with Error() set, when another live run holds the folder or the lock file cannot be
  // made. Taking a lock this object already holds is true.
  bool Acquire(const std::string& folder);
  void Release();
  bool Held() const { return fd_ >= 0; }
  // "Cannot run in FOLDER: another run (process PID) is using it" or "Cannot lock FOLDER: why".
  const std::string& Error() const { return error_; }

 private:
  int fd_ = -1;
  std::string path_;
  std::string error_;
};

}  // namespace platform
