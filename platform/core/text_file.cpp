/*
 * Writes formatted text to a file or a string, and scans text that is held in memory. The writer
 * sends each piece to the string if one is set, otherwise to the whole-file writer, which puts the
 * target in place only on Close. The reader loads its content once and moves one shared position
 * through it, so word, number and line reads can be mixed and each starts where the last one
 * stopped.
 */
#include "platform/core/text_file.h"

#include <cerrno>
#include <cmath>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>


#include "platform/core/cformat.h"

namespace platform {

TextWriter& TextWriter::operator=(TextWriter&& other) noexcept {
  if (this != &other) {
    // Puts this writer's own file in place first; the move assignment of file_ would discard it.
    Close();
    file_ = std::move(other.file_);
    text_ = other.text_;
    other.text_ = nullptr;
  }
  return *this;
}

bool TextWriter::Open(const std::string& path) {
  // Needed before file_.Open, which throws away a file still being written.
  Close();
  return file_.Open(path);
}

void TextWriter::OpenText(std::string& target) {
  Close();
  text_ = &target;
}

void TextWriter::Printf(const char* format, ...) {
  if (!IsOpen()) return;
  va_list args;
  va_start(args, format);
  std::string text = FormatV(format, args);
  va_end(args);
  Write(text);
}

void TextWriter::Write(const std::string& text) {
  if (text_)
    text_->append(text);
  else if (file_.IsOpen())
    file_.Write(text);
}

bool TextWriter::Close() {
  text_ = nullptr;
  // A file that is not open counts as success here, because Commit would record an error for it.
  return !file_.IsOpen() || file_.Commit();
}

bool IsSpaceChar(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool TextReader::Open(const std::string& path) {
  auto content = ReadWholeFile(path);
  open_ = content.has_value();
  // A failed open also empties the data, so later reads report the end and not the previous file's
  // content.
  data_ = content ? std::move(*content) : std::string();
  pos_ = 0;
  return open_;
}

void TextReader::OpenText(std::string content) {
  data_ = std::move(content);
  pos_ = 0;
  open_ = true;
}

void TextReader::SkipWhiteSpace() {
  while (pos_ < data_.size() && IsSpaceChar(data_[pos_])) ++pos_;
}

bool TextReader::AtEnd() {
  SkipWhiteSpace();
  return pos_ >= data_.size();
}

bool TextReader::ReadWord(std::string& word, size_t maxWidth) {
  SkipWhiteSpace();
  if (pos_ >= data_.size()) return false;
  size_t start = pos_;
  while (pos_ < data_.size() && !IsSpaceChar(data_[pos_]) && pos_ - start < maxWidth) ++pos_;
  // The rest of a longer word stays for the next read: with maxWidth 3, "abcdef" gives "abc", then
  // "def".
  word.assign(data_, start, pos_ - start);
  return true;
}

bool TextReader::SkipWord() {
  SkipWhiteSpace();
  if (pos_ >= data_.size()) return false;
  while (pos_ < data_.size() && !IsSpaceChar(data_[pos_])) ++pos_;
  return true;
}

bool TextReader::ReadDouble(double& value) {
  SkipWhiteSpace();
  if (pos_ >= data_.size()) return false;
  // Copy a bounded window so the conversion never scans the whole remaining file.
  size_t end = pos_;
  while (end < data_.size() && !IsSpaceChar(data_[end]) && end - pos_ < 400) ++end;
  std::string token(data_, pos_, end - pos_);
  char* stop = nullptr;
  // Decimal numbers only: "nan", "inf" and hexadecimal forms, and values beyond the range of a
  // double, are no numbers in the programs' files.
  double v = ParseDecimal(token.c_str(), &stop);
  if (stop == token.c_str() || !std::isfinite(v)) return false;
  value = v;
  // Only the converted characters are consumed, so "12.5mm" leaves the position at "mm".
  pos_ += static_cast<size_t>(stop - token.c_str());
  return true;
}

bool TextReader::ReadInt(int& value) {
  SkipWhiteSpace();
  // The scan runs on a copy of the position, so that "-x" fails with its sign still unread.
  size_t p = pos_;
  bool negative = false;
  if (p < data_.size() && (data_[p] == '+' || data_[p] == '-')) negative = data_[p++] == '-';
  if (p >= data_.size() || data_[p] < '0' || data_[p] > '9') return false;
  long long v = 0;
  while (p < data_.size() && data_[p] >= '0' && data_[p] <= '9') {
    // Further digits are consumed but no longer added, which keeps v below 100000000000 and free
    // of overflow. A value that stops growing here is already beyond an int, so the clamp below
    // gives the right limit.
    if (v < 10000000000LL) v = v * 10 + (data_[p] - '0');
    ++p;
  }
  if (negative) v = -v;
  value = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
  pos_ = p;
  return true;
}

bool TextReader::ReadLine(std::string& line) {
  // Leading white space is kept, unlike in the other reads. After ReadInt takes 12 from "12\nabc",
  // the first call gives an empty line and the second "abc".
  if (pos_ >= data_.size()) return false;
  size_t nl = data_.find('\n', pos_);
  size_t end = nl == std::string::npos ? data_.size() : nl;
  size_t stop = end;
  // The test against pos_ keeps the look back inside this line.
  if (stop > pos_ && data_[stop - 1] == '\r') --stop;
  line.assign(data_, pos_, stop - pos_);
  // A last line without a line end is still returned, and a line end at the very end of the data
  // adds no empty line.
  pos_ = nl == std::string::npos ? data_.size() : nl + 1;
  return true;
}

std::optional<std::int64_t> FileSize(const std::string& path) {
  std::error_code ec;
  auto size = std::filesystem::file_size(std::filesystem::path(path), ec);
  if (ec) return std::nullopt;
  return static_cast<std::int64_t>(size);
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::path(path), ec);
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  // Binary mode stops Windows from turning CR LF into LF, so the content matches the bytes on
  // disk.
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string data;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.append(buffer, n);
  std::fclose(f);
  return data;
}

}  // namespace platform
