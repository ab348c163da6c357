// Reading a transect file into the data set.
//
// A transect file is plain text: records of three tokens separated by white space. A record whose
// first token reads (as atoi reads it) 9999 is a marker with a date and a time token; any other
// record is a reading whose first token is the value. The first marker opens segment 1, each
// further marker opens the next segment, and a marker as the very last record closes the walk.
#pragma once
#include <functional>
#include <string>

#include "ombralwin/transect/transect_data.h"
#include "platform/core/ui.h"

namespace ombral {

inline constexpr const char* kMsgSupportPrefix = "Error 01, Contact ";
inline constexpr const char* kMsgFileTooLarge = "ERROR FILE TOO LARGE-OMBRAL_WIN may crash";
inline constexpr const char* kMsgTooManySegments = "ERROR TOO MANY SEGMENT-OMBRAL_WIN may crash";

// Token widths the reader looks at: a longer token is read whole (so the records after it stay
// in step) and only its first characters count.
inline constexpr size_t kValueTokenWidth = 99;
inline constexpr size_t kStampTokenWidth = 19;
// Writers print a reading line as three four-digit fields with single blanks and a two-byte line
// end: 16 bytes. The store is sized at one entry per 16 bytes.
inline constexpr long long kBytesPerEntry = 16;
// The progress control holds a 16-bit range.
inline constexpr long long kProgressRangeLimit = 32767;

// What a read takes from the main dialog besides the data set.
struct TransectReadRequest {
  std::string path;                     // the dialog's inputPath
  bool zenoraMode = false;
  double* markerSpacing = nullptr;      // Zenora mode: set from the mean segment length
  std::function<void()> readBackFields; // outside Zenora mode: the dialog's read back
};

// The store-size estimate F of a file's content: its size, with every line end counted as two
// bytes whichever line end the file has (an LF file and its CR LF twin give the same estimate).
long long EstimatedFileBytes(const std::string& content);

// Reads request.path as a new data set (existingReadings = existingSegments = 0) or appended
// after the entries held (readingCount, segmentCount). Shows the reader's messages, steps
// progress bar 1016, writes labels 1136, 1140, 1077 (and edit 1162 in Zenora mode), enables
// edit 1171 and refreshes the segment boxes.
void ReadTransectFile(platform::Ui& ui, TransectDataSet& data, const TransectReadRequest& request,
                      int existingReadings, int existingSegments);

}  // namespace ombral
