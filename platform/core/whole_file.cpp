#include "platform/core/whole_file.h"

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <filesystem>
#include <system_error>

#include "platform/core/cformat.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {
namespace fs = std::filesystem;

namespace {

// More links in a row than any real setup has: a loop of links ends here.
constexpr int kMaxLinkDepth = 40;
// Numbers tried for a temporary's name before giving up (each taken by a file of this process).
constexpr int kMaxTemporaryNumber = 1000;

int CurrentProcessId() {
#if defined(_WIN32)
  return _getpid();
#else
  return static_cast<int>(::getpid());
#endif
}

// The file a path finally names when it is a symbolic link (a chain of them followed); the path
// itself otherwise. A dangling link gives the path it points at, which the rename then creates.
std::string FollowLinks(const std::string& path) {
  fs::path current(path);
  for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(current, ec)) || ec) break;
    fs::path next = fs::read_symlink(current, ec);
    if (ec) break;
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return current.string();
}

std::string TemporaryName(const std::string& target, int number) {
  const fs::path path(target);
  std::string name(1, '.');
  name.append(path.filename().string());
  name.append(".tmp-");
  name.append(std::to_string(CurrentProcessId()));
  name.push_back('-');
  name.append(std::to_string(number));
  return (path.parent_path() / name).string();
}

// Creates the file only when no file of that name exists, so that two writers never share one.
std::FILE* CreateExclusive(const std::string& path, bool text, int mode) {
#if defined(_WIN32)
  (void)mode;
  const int fd = ::_open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | (text ? _O_TEXT : _O_BINARY),
                         _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  std::FILE* file = ::_fdopen(fd, text ? "wt" : "wb");
  if (!file) ::_close(fd);
  return file;
#else
  (void)text;  // the same bytes either way
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  // A replaced file keeps its permissions, as it did when it was rewritten in place.
  if (mode >= 0 && ::fchmod(fd, static_cast<mode_t>(mode)) != 0) {
    // The file keeps the permissions of a new file; nothing is lost.
  }
  std::FILE* file = ::fdopen(fd, "w");
  if (!file) ::close(fd);
  return file;
#endif
}

// The permission bits of an existing target, -1 when there is none.
int ExistingMode(const std::string& target) {
#if defined(_WIN32)
  (void)target;
  return -1;
#else
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return static_cast<int>(info.st_mode & 07777);
#endif
}

// An existing target that is no regular file (nor a folder, refused before).
bool IsSpecialFile(const std::string& target) {
  std::error_code ec;
  const fs::file_status status = fs::status(fs::path(target), ec);
  return !ec && fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status);
}

bool SyncToDisk(std::FILE* file) {
#if defined(_WIN32)
  return ::_commit(::_fileno(file)) == 0;
#else
  return ::fsync(::fileno(file)) == 0 || errno == EINVAL;  // EINVAL: a file that cannot be synced
#endif
}

bool RenameOver(const std::string& from, const std::string& to) {
#if defined(_WIN32)
  if (::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  errno = ::GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
  return false;
#else
  return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

}  // namespace

std::string CannotWriteMessage(const std::string& path, int error) {
  std::string why = std::generic_category().message(error);
  for (char& c : why) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "Cannot write " + path + ": " + why;
}

bool IsWholeFileTemporaryName(const std::string& path) {
  const std::string name = fs::path(path).filename().string();
  const size_t mark = name.rfind(".tmp-");
  if (name.size() < 2 || name[0] != '.' || mark == std::string::npos || mark == 0) return false;
  // ".tmp-PID-N": digits, one dash, digits.
  const std::string tail = name.substr(mark + 5);
  const size_t dash = tail.find('-');
  if (dash == std::string::npos || dash == 0 || dash + 1 == tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i)
    if (i != dash && !std::isdigit(static_cast<unsigned char>(tail[i]))) return false;
  return true;
}

CWholeFile::CWholeFile(CWholeFile&& other) noexcept
    : file_(other.file_),
      path_(std::move(other.path_)),
      target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)),
      error_(std::move(other.error_)),
      synced_(other.synced_) {
  other.file_ = nullptr;
  other.temporary_.clear();
  other.synced_ = false;
}

CWholeFile& CWholeFile::operator=(CWholeFile&& other) noexcept {
  if (this != &other) {
    Discard();
    file_ = other.file_;
    path_ = std::move(other.path_);
    target_ = std::move(other.target_);
    temporary_ = std::move(other.temporary_);
    error_ = std::move(other.error_);
    synced_ = other.synced_;
    other.file_ = nullptr;
    other.temporary_.clear();
    other.synced_ = false;
  }
  return *this;
}

bool CWholeFile::Open(const std::string& path) { return OpenMode(path, true); }
bool CWholeFile::OpenBinary(const std::string& path) { return OpenMode(path, false); }

bool CWholeFile::OpenMode(const std::string& path, bool text) {
  Discard();
  error_.clear();
  path_ = path;
  target_ = FollowLinks(path);
  // A folder in the file's place is refused here, as creating the file would be, not at the rename.
  std::error_code ec;
  if (fs::is_directory(fs::path(target_), ec)) {
    Fail(EISDIR);
    return false;
  }
  if (IsSpecialFile(target_)) {
    // A device or a pipe (/dev/null, /dev/stdout, a FIFO) is written as it is: renaming a file
    // over it would replace the device itself.
    file_ = std::fopen(target_.c_str(), text ? "w" : "wb");
    if (file_) return true;
    Fail(errno);
    return false;
  }
  const int mode = ExistingMode(target_);
  for (int number = 0; number < kMaxTemporaryNumber; ++number) {
    temporary_ = TemporaryName(target_, number);
    file_ = CreateExclusive(temporary_, text, mode);
    if (file_) return true;
    if (errno != EEXIST) break;
  }
  const int error = errno;
  temporary_.clear();
  Fail(error);
  return false;
}

void CWholeFile::Fail(int error) {
  if (error_.empty()) error_ = CannotWriteMessage(path_, error == 0 ? EIO : error);
}

void CWholeFile::Write(std::string_view text) {
  if (!file_ || Failed() || text.empty()) return;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) Fail(errno);
}

void CWholeFile::Printf(const char* format, ...) {
  if (!file_ || Failed()) return;
  va_list args;
  va_start(args, format);
  const std::string text = FormatV(format, args);
  va_end(args);
  Write(text);
}

bool CWholeFile::Flush() {
  if (!file_) {
    if (!synced_ && !Failed()) Fail(EBADF);
    return !Failed();
  }
  errno = 0;
  if (!Failed() && std::fflush(file_) != 0) Fail(errno);
  return !Failed();
}

bool CWholeFile::Sync() {
  if (!file_) {
    if (!synced_ && !Failed()) Fail(EBADF);
    return synced_ && !Failed();
  }
  errno = 0;
  if (!Failed() && std::fflush(file_) != 0) Fail(errno);
  errno = 0;
  if (!Failed() && !temporary_.empty() && !SyncToDisk(file_)) Fail(errno);
  errno = 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  synced_ = true;
  if (!closed) Fail(errno);
  return !Failed();
}

bool CWholeFile::Commit() {
  if (!file_ && !synced_) {
    if (!Failed()) Fail(EBADF);
    return false;
  }
  Sync();
  synced_ = false;
  errno = 0;
  if (!Failed() && !temporary_.empty() && !RenameOver(temporary_, target_)) Fail(errno);
  if (Failed()) {
    CloseAndRemove();
    return false;
  }
  temporary_.clear();
  return true;
}

void CWholeFile::Discard() { CloseAndRemove(); }

void CWholeFile::CloseAndRemove() {
  synced_ = false;
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temporary_.empty()) {
    std::remove(temporary_.c_str());
    temporary_.clear();
  }
}

namespace {
bool WriteWhole(const std::string& path, std::string_view text, std::string* error, bool textMode) {
  CWholeFile file;
  const bool opened = textMode ? file.Open(path) : file.OpenBinary(path);
  if (opened) {
    file.Write(text);
    if (file.Commit()) return true;
  }
  if (error) *error = file.Error();
  return false;
}
}  // namespace

bool WriteWholeFile(const std::string& path, std::string_view text, std::string* error) {
  return WriteWhole(path, text, error, true);
}

bool WriteWholeBinaryFile(const std::string& path, std::string_view bytes, std::string* error) {
  return WriteWhole(path, bytes, error, false);
}

}  // namespace platform
