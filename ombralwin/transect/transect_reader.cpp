#include "ombralwin/transect/transect_reader.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "ombralwin/transect/support_contact.h"
#include "ombralwin/transect/segment_boxes.h"
#include "ombralwin/transect/segment_table.h"
#include "ombralwin/transect/stamp_text.h"
#include "platform/core/cformat.h"
#include "platform/core/path_identity.h"
#include "platform/core/text_file.h"

namespace ombral {
namespace {

// White-space separated tokens of a file held in memory; line ends are white space like blanks.
class TokenStream {
 public:
  explicit TokenStream(std::string_view text) : text_(text) {}
  bool Next(std::string_view& token) {
    while (pos_ < text_.size() && platform::IsSpaceChar(text_[pos_])) ++pos_;
    if (pos_ >= text_.size()) return false;
    const size_t start = pos_;
    while (pos_ < text_.size() && !platform::IsSpaceChar(text_[pos_])) ++pos_;
    token = text_.substr(start, pos_ - start);
    return true;
  }
  // The 1-based line of a token this stream gave.
  int LineOf(std::string_view token) const {
    const size_t start = static_cast<size_t>(token.data() - text_.data());
    return 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(start), '\n'));
  }
  bool AtEnd() {
    while (pos_ < text_.size() && platform::IsSpaceChar(text_[pos_])) ++pos_;
    return pos_ >= text_.size();
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// The value of a record's first token, read as atoi reads it.
int TokenValue(std::string_view token) {
  char text[kValueTokenWidth + 1];
  const size_t n = std::min(token.size(), kValueTokenWidth);
  std::copy_n(token.data(), n, text);
  text[n] = '\0';
  return platform::AtoI(text);
}

// Whether atoi finds a digit in a first token (after its optional sign). A token without one
// reads as 0 without having been written as a number.
bool HoldsANumber(std::string_view token) {
  size_t p = 0;
  if (p < token.size() && (token[p] == '+' || token[p] == '-')) ++p;
  return p < token.size() && token[p] >= '0' && token[p] <= '9';
}

// "%d" at `pos`: an optional sign and at least one digit (saturating at the int limits).
bool ScanInt(std::string_view text, size_t& pos, int& value) {
  size_t p = pos;
  bool negative = false;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
  if (p >= text.size() || text[p] < '0' || text[p] > '9') return false;
  long long v = 0;
  for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p)
    if (v <= INT_MAX) v = v * 10 + (text[p] - '0');
  v = negative ? -v : v;
  value = static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
  pos = p;
  return true;
}

// A date or time token: three integers, each pair separated by exactly one character of any
// kind (2005-07-15, 10:30:00, 7:5:3). Fields are taken in order until one cannot be read; that
// field and the later ones keep their values.
void ScanStamp(std::string_view token, int& first, int& second, int& third) {
  token = token.substr(0, std::min(token.size(), kStampTokenWidth));
  int* fields[3] = {&first, &second, &third};
  size_t pos = 0;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      if (pos >= token.size()) return;
      ++pos;  // the separator
    }
    if (!ScanInt(token, pos, *fields[i])) return;
  }
}

// The progress of a read. Its range is one unit per 16 bytes of file and it moves by 10 every
// tenth entry; a file too large for a 16-bit range moves once every `scale_` of those steps over
// a range divided by the same scale.
class ReadProgress {
 public:
  ReadProgress(RunObserver& observer, long long units)
      : observer_(observer), scale_(std::max(1LL, (units + kProgressRangeLimit - 1) / kProgressRangeLimit)) {
    observer_.ProgressRange(0, static_cast<int>(units / scale_));
    observer_.ProgressStep(10);
    observer_.ProgressPosition(0);
  }
  void Step() {
    if (++pending_ < scale_) return;
    pending_ = 0;
    observer_.ProgressAdvance();
  }

 private:
  RunObserver& observer_;
  long long scale_;
  long long pending_ = 0;
};

// The records after the one a limit stopped at: they are not stored, only counted, so that the
// read can say how much of the file it used. The skip of the rest moves the progress when given.
struct RestOfFile {
  long long records = 0;
  long long markers = 0;
  bool endsWithMarker = false;  // the file's last record is a marker (its closing marker)
};

RestOfFile CountRest(TokenStream& tokens, ReadProgress* progress) {
  RestOfFile rest;
  std::string_view first, skipped;
  while (tokens.Next(first)) {
    tokens.Next(skipped);
    tokens.Next(skipped);
    ++rest.records;
    rest.endsWithMarker = TokenValue(first) == kSegmentMarker;
    if (rest.endsWithMarker) ++rest.markers;
    if (progress) progress->Step();
  }
  return rest;
}

}  // namespace

std::optional<std::string> TransectFlawText(const TransectReadFlaws& flaws) {
  // A file without any record reads as an empty data set, which the counts already say.
  if (!flaws.opened || !flaws.anyRecord) return std::nullopt;
  if (!flaws.markerFound) return std::string("no segment marker (9999) found: not a transect file");
  if (flaws.notANumberLine > 0)
    return platform::Format("line %d is not a reading ('%s'): the readings after it are out of step",
                            flaws.notANumberLine, flaws.notANumber.c_str());
  return std::nullopt;
}

long long EstimatedFileBytes(const std::string& content) {
  long long bytes = static_cast<long long>(content.size());
  for (size_t i = 0; i < content.size(); ++i)
    if (content[i] == '\n' && (i == 0 || content[i - 1] != '\r')) ++bytes;
  return bytes;
}

TransectReadTexts ReadTransectFile(RunObserver& observer, TransectDataSet& data, const TransectReadRequest& request,
                                   int existingReadings, int existingSegments) {
  const int a = std::max(0, existingReadings);
  const int s0 = std::clamp(existingSegments, 0, kMaxSegments);

  // A new read clears both tables whole; an append keeps the entries below index a.
  for (int i = a; i <= kMaxSegments; ++i) {
    data.segmentLength[static_cast<size_t>(i)] = 0;
    data.chosenFlags[static_cast<size_t>(i)] = 0;
  }
  data.pageOffset = 0;
  TransectReadTexts texts;

  int k = a;   // entries stored
  int m = s0;  // markers stored
  if (a == 0) data.sourcePaths.clear();
  // A file that cannot be opened reads as nothing, without a message.
  if (const std::optional<std::string> content = platform::ReadWholeFile(request.path)) {
    data.sourcePaths.push_back(platform::AbsolutePath(request.path));
    const long long estimate = EstimatedFileBytes(*content) / kBytesPerEntry;

    // The store is sized once from the estimate; it still grows when a file holds more
    // entries (the "Error 01" case), so every entry read is kept.
    ReadProgress progress(observer, estimate);
    if (a == 0)
      std::vector<int>().swap(data.readings);
    else
      data.readings.resize(static_cast<size_t>(a), 0);
    data.readings.reserve(static_cast<size_t>(a) + static_cast<size_t>(estimate));

    // Records, three tokens at a time.
    TokenStream tokens(*content);
    std::string_view first, date, time;
    RestOfFile rest;
    TransectReadFlaws& flaws = texts.flaws;
    flaws.opened = true;
    bool stoppedAtReading = false;  // the limit stopped the read at a reading, not at a marker
    while (tokens.Next(first)) {
      const bool hasDate = tokens.Next(date);
      const bool hasTime = hasDate && tokens.Next(time);
      const int value = TokenValue(first);
      flaws.anyRecord = true;
      if (flaws.notANumberLine == 0 && !HoldsANumber(first)) {
        flaws.notANumberLine = tokens.LineOf(first);
        flaws.notANumber = std::string(first.substr(0, kFlawTokenShown));
      }
      data.readings.push_back(value);
      if (value != kSegmentMarker) {
        ++k;
        if (k % 10 == 0) progress.Step();
        // Checked at every reading too, so that a last segment without a marker after it is
        // held to the limit as well: the reading that passes it is the last one kept.
        if (k > kMaxReadings) {
          observer.Warning(kMsgFileTooLarge);
          rest = CountRest(tokens, nullptr);
          stoppedAtReading = rest.records > 0;
          break;
        }
        continue;
      }
      flaws.markerFound = true;
      SegmentTime& stamp = data.segmentTime[static_cast<size_t>(m)];
      if (hasDate) ScanStamp(date, stamp.year, stamp.month, stamp.day);
      if (hasTime) ScanStamp(time, stamp.hour, stamp.minute, stamp.second);
      ++k;
      ++m;
      // Checked at every marker: each one past the estimate reports it again. The store itself
      // has already grown, so every entry is kept and reading goes on.
      if (k > a + estimate) observer.Warning(std::string(kMsgSupportPrefix) + kSupportContact);
      bool stop = false;
      if (k > kMaxReadings) {
        observer.Warning(kMsgFileTooLarge);
        stop = true;
      }
      // The 2001st marker ends the data set. As the file's last record it is only the closing
      // marker of exactly 2000 segments: nothing is lost, so nothing is reported.
      if (m > kMaxSegments) {
        if (!tokens.AtEnd()) observer.Warning(kMsgTooManySegments);
        rest = CountRest(tokens, &progress);
        stop = true;
      }
      if (stop) {
        if (rest.records == 0) rest = CountRest(tokens, nullptr);
        break;
      }
    }

    // How much of the file was used: the marker that stopped the read closes what was kept, so
    // the segments kept are the markers before it; a closing marker of the file opens none.
    if (rest.records > 0) {
      TransectReadExtent& e = texts.extent;
      e.cut = true;
      const long long markersKept = m - s0;
      // A read stopped at a marker keeps that marker only as the closing one.
      e.segmentsUsed = static_cast<int>(stoppedAtReading ? markersKept : markersKept - 1);
      e.readingsUsed = (k - a) - markersKept;
      const long long markersInFile = markersKept + rest.markers;
      e.segmentsInFile = static_cast<int>(markersInFile - (rest.endsWithMarker ? 1 : 0));
      e.readingsInFile = (k - a) + rest.records - markersInFile;
    }

    // The month of the first marker names the data's month.
    if (const char* month = MonthName(data.segmentTime[0].month)) data.monthName = month;

    // The date and the time span of the walk.
    if (!request.zenoraMode) {
      texts.dated = true;
      texts.date = DateLabelText(data);
      // An empty file has no marker: the span then shows the first slot, not one before it.
      texts.timeSpan = TimeSpanLabelText(data, std::max(m - 1, 0));
    }
  }

  // Counts, segment table, closing marker and the counts text.
  observer.ProgressPosition(0);
  BuildSegmentTable(data, k, m);
  texts.counts = CountsLabelText(data);

  // A read always starts a new choice.
  data.chosenFlags.fill(0);

  // A photo series chooses every segment and takes its marker spacing from the mean number of
  // entries per segment.
  if (request.zenoraMode && data.segmentCount > 0) {
    const double spacing = ((data.readingCount - 1) / data.segmentCount) * 0.01;
    if (request.markerSpacing) *request.markerSpacing = spacing;
    observer.MarkerSpacingSet(spacing);
    for (int s = 1; s <= data.segmentCount; ++s) data.chosenFlags[static_cast<size_t>(s)] = 1;
    data.segmentsPreset = 1;
  }

  observer.TransectRead(data, texts);
  return texts;
}

}  // namespace ombral
