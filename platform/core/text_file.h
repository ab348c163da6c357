// Text files: written with the platform's own line end, read with either (CR LF or LF).
#pragma once
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace platform {

// A text file opened for writing ("wt": replaces an existing file). Printf uses the C locale.
// On Windows the C run-time writes each "\n" as CR LF; elsewhere it stays LF. OpenText writes
// into a string instead (the text as given, "\n" kept), for a file that is written later in one
// piece.
class TextWriter {
 public:
  TextWriter() = default;
  explicit TextWriter(const std::string& path) { Open(path); }
  ~TextWriter() { Close(); }
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;
  TextWriter(TextWriter&& other) noexcept : file_(other.file_), text_(other.text_), cutAtClose_(other.cutAtClose_) {
    other.file_ = nullptr;
    other.text_ = nullptr;
  }
  TextWriter& operator=(TextWriter&& other) noexcept;

  bool Open(const std::string& path);
  // Opens like Open but without emptying an existing file first: the text replaces its bytes from
  // the start and Close cuts the file after the last byte written, so the file ends as Open would
  // leave it. Where a file system writes an emptied file back at once when it is closed (ext4
  // does, to protect a rewrite against a crash), rewriting many reports no longer waits for that.
  // On Windows it is Open.
  bool OpenInPlace(const std::string& path);
  void OpenText(std::string& target);  // appends to target, which must outlive the writing
  bool IsOpen() const { return file_ != nullptr || text_ != nullptr; }
  void Printf(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;
  void Write(const std::string& text);
  void Close();

 private:
  std::FILE* file_ = nullptr;
  std::string* text_ = nullptr;
  bool cutAtClose_ = false;  // opened in place: the bytes past the text are cut off at Close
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
