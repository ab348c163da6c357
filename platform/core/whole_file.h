// An output file written whole or not at all.
//
// The text goes into a temporary file in the target's own folder; every write is checked, the
// stream is flushed, synced to the disk (where the platform can) and closed with each result
// checked, and only then is the temporary renamed over the target. The target is therefore either
// the complete new file or the untouched old one, whatever fails or stops the run on the way.
//
// Temporaries are named ".NAME.tmp-PID-N" (NAME the target's file name, PID the writing process,
// N the first free number from 0) beside the target. No output of the programs starts with a dot
// and carries ".tmp-", so a temporary a killed run left behind is never taken for an output; a
// later run overwrites nothing of it and the file can be deleted at any time.
//
// When the target is a symbolic link, the link is followed: the file it points at is replaced and
// the link stays. A target that is a device or a pipe (/dev/null, /dev/stdout, a FIFO) is written
// straight, as it is the reader at its end that takes the bytes; there is nothing to rename.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

class CWholeFile {
 public:
  CWholeFile() = default;
  ~CWholeFile() { Discard(); }
  CWholeFile(const CWholeFile&) = delete;
  CWholeFile& operator=(const CWholeFile&) = delete;
  CWholeFile(CWholeFile&& other) noexcept;
  CWholeFile& operator=(CWholeFile&& other) noexcept;

  // Opens a temporary beside `path` in text mode (on Windows each "\n" is written as CR LF,
  // elsewhere it stays LF), or in binary mode. False, with Error() set, when it cannot be created.
  bool Open(const std::string& path);
  bool OpenBinary(const std::string& path);
  bool IsOpen() const { return file_ != nullptr; }

  // Writes after a failed write are ignored; the first failure is the one Error() reports.
  void Write(std::string_view text);
  // printf-style, in the C locale.
  void Printf(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;

  // Hands what was written to the system, so that a disk with no room for it says so now. False
  // (Error() set) when this or any earlier write failed.
  bool Flush();
  // Flushes, syncs and closes the temporary, leaving only the rename to Commit: files synced by
  // threads of their own at once can then be put in place one after the other. False (Error()
  // set; Commit then fails and removes the temporary) when any step or any earlier write failed.
  bool Sync();
  // Flushes, syncs, closes (unless Sync did) and renames over the target. False (the temporary
  // removed, the target untouched, Error() set) when any step or any earlier write failed.
  bool Commit();
  // Removes the temporary; the target stays as it was. Nothing happens when nothing is open.
  void Discard();

  bool Failed() const { return !error_.empty(); }
  // "Cannot write FILE: why", FILE as given to Open, why the system's reason in lower case
  // ("no space left on device"). Empty while nothing failed.
  const std::string& Error() const { return error_; }
  const std::string& Path() const { return path_; }
  const std::string& TemporaryPath() const { return temporary_; }

 private:
  bool OpenMode(const std::string& path, bool text);
  void Fail(int error);  // records the first failure
  void CloseAndRemove();

  std::FILE* file_ = nullptr;
  std::string path_;       // as given
  std::string target_;     // where the rename goes: the path, or the file a link points at
  std::string temporary_;  // beside target_
  std::string error_;
  bool synced_ = false;  // Sync closed the temporary; Commit renames it
};

// The whole text written to `path` through a CWholeFile (text mode, or bytes as they are). False
// with *error (when given) set to the writer's message when it fails.
bool WriteWholeFile(const std::string& path, std::string_view text, std::string* error);
bool WriteWholeBinaryFile(const std::string& path, std::string_view bytes, std::string* error);

// "Cannot write FILE: why" for a system error number, as CWholeFile words it.
std::string CannotWriteMessage(const std::string& path, int error);

// True for a name ("FILE" or "folder/FILE") in the pattern of a CWholeFile temporary.
bool IsWholeFileTemporaryName(const std::string& path);

}  // namespace platform
