#include "ombralwin/transect/segment_copy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/core/cformat.h"
#include "platform/core/text_file.h"
#include "platform/core/whole_file.h"

namespace ombral {
namespace {

// A stamp field after its separator: two digits, "0%1d" up to 9.
void AppendStampField(std::string& line, const char* separator, int value) {
  line += separator;
  line += value <= 9 ? platform::Format("0%1d", value) : platform::Format("%2d", value);
}

// A reading field: four digits, zero-padded by the value's size.
void AppendReadingField(std::string& line, int v) {
  if (v > 999) line += platform::Format("%4d", v);
  else if (v > 99) line += platform::Format("0%3d", v);
  else if (v > 9) line += platform::Format("00%2d", v);
  else line += platform::Format("000%1d", v);
}

bool IsChosen(const TransectDataSet& data, int s) { return data.chosenFlags[static_cast<size_t>(s)] != 0; }

// Calls visit(first, last, s) for every chosen segment s in increasing number, where first is the
// index of its opening marker and last that of its last reading; the callers clip the range to
// the data set's entries.
template <typename Visit>
void ForEachChosenSegment(const TransectDataSet& data, Visit visit) {
  const int n = std::min(data.segmentCount, kMaxSegments);
  int marker = 0;  // index of segment s's opening marker
  for (int s = 1; s <= n; ++s) {
    const int length = data.segmentLength[static_cast<size_t>(s)];
    if (IsChosen(data, s)) visit(marker, marker + length, s);
    marker += length + 1;
  }
}

// Entries of the store that belong to the data set.
int EntryCount(const TransectDataSet& data) {
  return std::min(data.readingCount, static_cast<int>(data.readings.size()));
}

}  // namespace

std::string CopyListText(const TransectDataSet& data) {
  std::string text;
  ForEachChosenSegment(data, [&](int, int, int s) { text += platform::Format("%d, ", s); });
  return text.empty() ? std::string(kCopyNothingChosen) : kCopyListHeading + text;
}

std::string MarkerLine(const SegmentTime& t) {
  std::string line = platform::Format("%4d %4d", kSegmentMarker, t.year);
  AppendStampField(line, "-", t.month);
  AppendStampField(line, "-", t.day);
  AppendStampField(line, " ", t.hour);
  AppendStampField(line, ":", t.minute);
  AppendStampField(line, ":", t.second);
  line += "\n";
  return line;
}

std::string ReadingLine(int value) {
  std::string field;
  AppendReadingField(field, value);
  return field + ' ' + field + ' ' + field + '\n';
}

int ReversedReading(double reverseBase, int reading) { return static_cast<int>(std::trunc(reverseBase - reading)); }

CopyOutcome ReverseRefusal(const TransectDataSet& data, const CopyRequest& request) {
  CopyOutcome refusal = CopyOutcome::Written;
  if (!request.reverse) return refusal;
  const int entries = EntryCount(data);
    ForEachChosenSegment(data, [&](int first, int last, int) {
      for (int j = first; j <= last && j < entries; ++j) {
        const int v = data.readings[static_cast<size_t>(j)];
        if (v == kSegmentMarker) continue;
        const double turned = std::trunc(request.reverseBase - v);
        if (!(turned >= std::numeric_limits<int>::min() && turned <= std::numeric_limits<int>::max()))
          refusal = CopyOutcome::ReverseOutOfRange;
        else if (static_cast<int>(turned) == kSegmentMarker && refusal == CopyOutcome::Written)
          refusal = CopyOutcome::ReverseHitsMarker;
      }
    });
  return refusal;
}

CopyOutcome BuildSegmentCopy(TransectDataSet& data, const CopyRequest& request, std::string& text) {
  text.clear();
  // Every reading is checked before any is turned, so that a refused K leaves the data set as it was.
  if (const CopyOutcome refusal = ReverseRefusal(data, request); refusal != CopyOutcome::Written) return refusal;
  const int entries = EntryCount(data);
  ForEachChosenSegment(data, [&](int first, int last, int s) {
    for (int j = first; j <= last && j < entries; ++j) {
      int& v = data.readings[static_cast<size_t>(j)];
      if (v == kSegmentMarker) {
        text += MarkerLine(data.segmentTime[static_cast<size_t>(s - 1)]);
        continue;
      }
      if (request.reverse) v = ReversedReading(request.reverseBase, v);
      text += ReadingLine(v);
    }
  });
  const int closing = std::clamp(data.segmentCount, 0, kMaxSegments + 1);
  text += MarkerLine(data.segmentTime[static_cast<size_t>(closing)]);
  return CopyOutcome::Written;
}

CopyOutcome CopyChosenSegments(TransectDataSet& data, const CopyRequest& request, std::string* error) {
  // A refused K must not replace the file, and a file that cannot be created or written must
  // leave the data set unturned: check, then open, then turn a copy and write, then keep it.
  if (const CopyOutcome refusal = ReverseRefusal(data, request); refusal != CopyOutcome::Written) return refusal;
  platform::CWholeFile out;
  if (!out.Open(request.path)) return CopyOutcome::NotOpened;
  std::string text;
  std::unique_ptr<TransectDataSet> turned;  // the data set as the copy turns it, kept once written
  if (request.reverse) turned = std::make_unique<TransectDataSet>(data);
  BuildSegmentCopy(turned ? *turned : data, request, text);
  out.Write(text);
  if (!out.Commit()) {
    if (error) *error = out.Error();
    return CopyOutcome::WriteFailed;
  }
  if (turned) data = std::move(*turned);
  return CopyOutcome::Written;
}

}  // namespace ombral
