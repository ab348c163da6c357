#include "platform/core/folder_lock.h"

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {
namespace {

// Attempts at taking a lock that a finishing run removes at the same moment.
constexpr int kMaxLockAttempts = 20;
constexpr size_t kMaxPidText = 32;

std::string LowerReason(int error) {
  std::string why = std::generic_category().message(error);
  for (char& c : why) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return why;
}

std::string LockPath(const std::string& folder) {
  return (std::filesystem::path(folder.empty() ? "." : folder) / kFolderLockName).string();
}

#if defined(_WIN32)
int OpenLock(const std::string& path, bool create) {
  return ::_open(path.c_str(), _O_RDWR | _O_BINARY | (create ? _O_CREAT | _O_EXCL : 0), _S_IREAD | _S_IWRITE);
}
void CloseLock(int fd) { ::_close(fd); }
int ReadSome(int fd, char* buffer, unsigned size) { return ::_read(fd, buffer, size); }
int WriteSome(int fd, const char* buffer, unsigned size) { return ::_write(fd, buffer, size); }
bool Rewind(int fd) { return ::_lseek(fd, 0, SEEK_SET) == 0 && ::_chsize(fd, 0) == 0; }
int ProcessId() { return _getpid(); }
bool ProcessAlive(int pid) {
  HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  if (!process) return false;
  DWORD code = 0;
  const bool alive = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  ::CloseHandle(process);
  return alive;
}
#else
int OpenLock(const std::string& path, bool create) {
  return ::open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT | O_EXCL : 0), 0666);
}
void CloseLock(int fd) { ::close(fd); }
int ReadSome(int fd, char* buffer, unsigned size) { return static_cast<int>(::read(fd, buffer, size)); }
int WriteSome(int fd, const char* buffer, unsigned size) { return static_cast<int>(::write(fd, buffer, size)); }
bool Rewind(int fd) { return ::lseek(fd, 0, SEEK_SET) == 0 && ::ftruncate(fd, 0) == 0; }
int ProcessId() { return static_cast<int>(::getpid()); }
bool ProcessAlive(int pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }
#endif

int ReadPid(int fd) {
  char text[kMaxPidText] = {};
  const int n = ReadSome(fd, text, sizeof text - 1);
  if (n <= 0) return 0;
  int pid = 0;
  for (int i = 0; i < n && std::isdigit(static_cast<unsigned char>(text[i])); ++i) pid = pid * 10 + (text[i] - '0');
  return pid;
}

// The lock on an open lock file: true when this process now holds it, false (with *holder set)
// when a live run does.
bool LockOpenFile(int fd, int* holder) {
  *holder = 0;
#if !defined(_WIN32)
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;  // whoever wrote the pid is gone
  if (errno == EWOULDBLOCK || errno == EINTR) {
    *holder = ReadPid(fd);
    if (*holder == 0) *holder = -1;  // held, the pid not written yet
    return false;
  }
  // A file system without flock: the pid decides, as on Windows.
#endif
  const int pid = ReadPid(fd);
  if (pid != 0 && pid != ProcessId() && ProcessAlive(pid)) {
    *holder = pid;
    return false;
  }
  return true;
}

#if !defined(_WIN32)
// Whether the open file is still the one the path names (a finishing run may have removed it).
bool StillNamed(int fd, const std::string& path) {
  struct stat open {}, named {};
  return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}
#endif

}  // namespace

bool CFolderLock::Acquire(const std::string& folder) {
  if (Held()) return true;
  error_.clear();
  const std::string path = LockPath(folder);
  const std::string shown = folder.empty() ? "." : folder;
  for (int attempt = 0; attempt < kMaxLockAttempts; ++attempt) {
    int fd = OpenLock(path, true);
    if (fd < 0 && errno == EEXIST) {
      fd = OpenLock(path, false);
      if (fd < 0 && errno == ENOENT) continue;  // removed between the two opens
    }
    if (fd < 0) {
      error_ = "Cannot lock " + shown + ": " + LowerReason(errno);
      return false;
    }
    int holder = 0;
    if (!LockOpenFile(fd, &holder)) {
      CloseLock(fd);
      error_ = holder > 0 ? "Cannot run in " + shown + ": another run (process " + std::to_string(holder) +
                                ") is using it"
                          : "Cannot run in " + shown + ": another run is using it";
      return false;
    }
#if !defined(_WIN32)
    if (!StillNamed(fd, path)) {
      CloseLock(fd);
      continue;
    }
#endif
    const std::string pid = std::to_string(ProcessId()) + "\n";
    if (!Rewind(fd) || WriteSome(fd, pid.data(), static_cast<unsigned>(pid.size())) != static_cast<int>(pid.size())) {
      const int error = errno;
      CloseLock(fd);
      error_ = "Cannot lock " + shown + ": " + LowerReason(error == 0 ? EIO : error);
      return false;
    }
    fd_ = fd;
    path_ = path;
    return true;
  }
  error_ = "Cannot lock " + shown + ": the lock file keeps changing";
  return false;
}

void CFolderLock::Release() {
  if (!Held()) return;
  // Removed while still locked, so that no other run locks a file that is about to vanish
  // unnoticed (a run that opened it in between sees it is no longer named and starts again).
  std::remove(path_.c_str());
  CloseLock(fd_);
  fd_ = -1;
  path_.clear();
}

}  // namespace platform
