/*
 * Writes the settings of a batch run as a short text file and parses them back. FormatBatchFile
 * and ParseBatchFile are two halves of one format: seven lines in fixed order, a separator and an
 * optional folder line. The parser goes by position and skips the labels unchecked, so a line
 * added, removed or moved in one must be changed in the other.
 */
#include "zenora/batch/batch_file.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/core/cformat.h"
#include "platform/core/text_file.h"
#include "platform/core/whole_file.h"

namespace zenora {
namespace {

constexpr const char* kBatchFileEnd = "===========================";

// "%d": an optional sign and digits after white space; false when none is there or the number
// does not fit 32 bits.
bool ReadInt32(platform::TextReader& reader, int& value) {
  // Skipping white space first makes start the first character of the number, so token holds
  // exactly what ReadInt consumed.
  reader.SkipWhiteSpace();
  const std::string& text = reader.Content();
  const size_t start = reader.Position();
  int read = 0;
  if (!reader.ReadInt(read)) return false;
  const std::string token = text.substr(start, reader.Position() - start);
  // strtoll sets errno on overflow but does not clear it on success. The 64-bit reading catches
  // numbers too large for an int: 3000000000 exceeds INT_MAX and is refused.
  errno = 0;
  const long long exact = std::strtoll(token.c_str(), nullptr, 10);
  if (errno == ERANGE || exact < INT_MIN || exact > INT_MAX) return false;
  value = read;
  return true;
}

bool ReadFloat(platform::TextReader& reader, float& value) {
  double read = 0;
  // The range is tested before the cast because converting a double beyond the float range is
  // undefined.
  if (!reader.ReadDouble(read) || std::fabs(read) > FLT_MAX) return false;
  value = static_cast<float>(read);
  return true;
}

}  // namespace

// The folder takes one line of the file, so a name with a line break would be read back cut at the
// break.
bool BatchFolderRecordable(const std::string& folder) { return folder.find_first_of("\r\n") == std::string::npos; }

std::string DefaultBatchFilePath() {
#if defined(_WIN32)
  return "c:\\BatchDefault.txt";
#else
  const char* home = std::getenv("HOME");
  // Without a usable HOME the bare name is relative to the working directory.
  if (home == nullptr || *home == '\0') return "BatchDefault.txt";
  std::string path = home;
  if (path.back() != '/') path += '/';
  return path + "BatchDefault.txt";
#endif
}

std::string FormatBatchFile(const BatchFileValues& v, const std::string& folder) {
  std::string text;
  // An empty type is written as bmp because the parser reads words: a blank first line would make
  // it take "m180" as the type.
  text += platform::Format("%s\n", v.fileType.empty() ? "bmp" : v.fileType.c_str());
  text += platform::Format("m180\t%d\n", v.pixels180);
  text += platform::Format("X\t%d\n", v.centreX);
  text += platform::Format("Y\t%d\n", v.centreY);
  text += platform::Format("Thresholds   %d   %d\n", v.minThreshold, v.maxThreshold);
  // Angles and step are rounded to whole numbers, 2.6 becoming 3, which matches the integers the
  // parser expects.
  text += platform::Format("Ombral   %4.0f\t%4.0f\t%4.0f\t%d\n", static_cast<double>(v.fromAngle),
                           static_cast<double>(v.toAngle), static_cast<double>(v.stepDeg), v.markerInterval);
  text += platform::Format("GAMMA\t%4.2f\n", static_cast<double>(v.gamma));
  text += kBatchFileEnd;
  // The separator has no line break of its own, so one goes before the label; the parser searches
  // for the label with that break in front.
  if (!folder.empty()) text += std::string("\n") + kBatchFolderLabel + folder + "\n";
  return text;
}

// A failed Open returns false and leaves *error untouched; a failed Commit stores the file's
// message when error is not null.
bool WriteBatchFile(const std::string& path, const BatchFileValues& values, std::string* error,
                    const std::string& folder) {
  platform::CWholeFile file;
  if (!file.Open(path)) return false;
  file.Write(FormatBatchFile(values, folder));
  if (file.Commit()) return true;
  if (error) *error = file.Error();
  return false;
}

// No value means the pair is usable. Equal thresholds are refused, so 0 and 0 fail while 0 and 1
// pass.
std::optional<std::string> BatchThresholdsProblem(int minThreshold, int maxThreshold) {
  if (maxThreshold > 0 && minThreshold < maxThreshold) return std::nullopt;
  return platform::Format("Please enter a minimum threshold below the maximum threshold, and a maximum above 0 "
                          "(thresholds %d and %d).",
                          minThreshold, maxThreshold);
}

// failedLine counts lines of the format, not of the text, since blank lines are skipped as white
// space. A word in place of the m180 number gives 2. contents is assigned only after the whole
// text has parsed.
BatchFileParse ParseBatchFile(const std::string& text) {
  platform::TextReader reader;
  reader.OpenText(text);
  BatchFileContents c;
  BatchFileParse result;
  auto fail = [&result](int line) {
    result.failedLine = line;
    result.why = "is missing or not a number";
    return result;
  };
  if (!reader.ReadWord(c.fileType)) return fail(1);
  if (!reader.SkipWord() || !ReadInt32(reader, c.pixels180)) return fail(2);
  if (!reader.SkipWord() || !ReadInt32(reader, c.centreX)) return fail(3);
  if (!reader.SkipWord() || !ReadInt32(reader, c.centreY)) return fail(4);
  if (!reader.SkipWord() || !ReadInt32(reader, c.minThreshold) || !ReadInt32(reader, c.maxThreshold)) return fail(5);
  if (BatchThresholdsProblem(c.minThreshold, c.maxThreshold)) {
    result.failedLine = 5;
    result.why = platform::Format("holds thresholds %d and %d that no run can use (the minimum must lie below the "
                                  "maximum, the maximum above 0)",
                                  c.minThreshold, c.maxThreshold);
    return result;
  }
  if (!reader.SkipWord() || !ReadInt32(reader, c.fromAngle) || !ReadInt32(reader, c.toAngle) ||
      !ReadInt32(reader, c.stepDeg) || !ReadInt32(reader, c.markerInterval))
    return fail(6);
  if (!reader.SkipWord() || !ReadFloat(reader, c.gamma)) return fail(7);
  // The folder line, when there is one, starts a line after the separator.
  const std::string label = std::string("\n") + kBatchFolderLabel;
  // Searching from behind the gamma keeps earlier text from matching the label.
  const std::size_t at = text.find(label, reader.Position());
  if (at != std::string::npos) {
    const std::size_t start = at + label.size();
    // The folder is the rest of the line, spaces included, and stopping at either break character
    // drops the carriage return of a Windows line ending.
    const std::size_t end = text.find_first_of("\r\n", start);
    c.folder = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
  }
  result.contents = c;
  return result;
}

}  // namespace zenora
