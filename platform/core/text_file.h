// Text files: written with the platform's own line end, read with either (CR LF or LF).
#pragma once
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/core/whole_file.h"

namespace platform {

// A text file written whole (platform/core/whole_file.h): Open starts a temporary beside the
// target, Close checks every write and renames it over the target, so the target is the complete
// new text or the untouched old file. Printf uses the C locale. On Windows the C run-time writes
// each "\n" as CR LF; elsewhere it stays LF. OpenText writes into a string instead (the text as
// given, "\n" kept), for a file that is written later in one piece.
class TextWriter {
 public:
  TextWriter() = default;
  explicit TextWriter(const std::string& path) { Open(path); }
  ~TextWriter() { Close(); }
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;
  TextWriter(TextWriter&& other) noexcept : file_(std::move(other.file_)), text_(other.text_) {
    other.text_ = nullptr;
  }
  TextWriter& operator=(TextWriter&& other) noexcept;

  bool Open(const std::string& path);
  // The same as Open: the file is replaced whole when it is closed, never emptied on the way.
  bool OpenInPlace(const std::string& path) { return Open(path); }
  void OpenText(std::string& target);  // appends to target, which must outlive the writing
  bool IsOpen() const { return file_.IsOpen() || text_ != nullptr; }
  void Printf(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;
  void Write(const std::string& text);
  // Puts a file in place; false (the old file kept) when a write failed, with Error() saying
  // "Cannot write FILE: why". True for a string and for a writer that was not open.
  bool Close();
  const std::string& Error() const { return file_.Error(); }

 private:
  CWholeFile file_;
  std::string* text_ = nullptr;
};

// A whole text file held in memory and scanned like a C stream with fscanf-style primitives.
// Every white-space character (blank, tab, CR, LF, VT, FF) separates items, so CR LF and LF files
// read the same.
class TextReader {
 public:
  TextReader() = default;
  explicit TextReader(const std::string& path) { Open(path); }
  bool Open(const std::string& path);
  void OpenText(std::string content);  // scan a string instead of a file
  bool IsOpen() const { return open_; }
  const std::string& Content() const { return data_; }

  bool AtEnd();                 // only white space is left
  size_t Position() const { return pos_; }
  void SkipWhiteSpace();
  // "%Ns": skips white space, reads up to maxWidth non-blank characters. False at the end.
  bool ReadWord(std::string& word, size_t maxWidth = SIZE_MAX);
  // "%*s"
  bool SkipWord();
  // "%lf": skips white space and reads the longest prefix that is a decimal number; false (and
  // the field untouched) when no number starts there ("nan", "inf", hexadecimal forms and values
  // beyond a double's range are not numbers). A failed match consumes nothing.
  bool ReadDouble(double& value);
  // "%d"
  bool ReadInt(int& value);
  // Reads the rest of the current line (without its CR LF or LF). False at the end of the data.
  bool ReadLine(std::string& line);

 private:
  std::string data_;
  size_t pos_ = 0;
  bool open_ = false;
};

bool IsSpaceChar(char c);

// Size of a file in bytes, or nullopt when it does not exist or cannot be read.
std::optional<std::int64_t> FileSize(const std::string& path);
bool FileExists(const std::string& path);
// Reads a whole file as bytes; nullopt when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace platform
