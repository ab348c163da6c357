// Reading a transect file into the data set.
//
// A transect file is plain text: records of three tokens separated by white space. A record whose
// first token reads (as atoi reads it) 9999 is a marker with a date and a time token; any other
// record is a reading whose first token is the value. The first marker opens segment 1, each
// further marker opens the next segment, and a marker as the very last record closes the walk.
#pragma once
#include <optional>
#include <string>

#include "ombralwin/transect/run_observer.h"
#include "ombralwin/transect/transect_data.h"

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
// Progress is reported within a 16-bit range, the range a progress bar holds.
inline constexpr long long kProgressRangeLimit = 32767;
// A photo series' marker spacing as its field shows it; the next read of the fields takes it back
// in this rounding.
inline constexpr const char* kMarkerSpacingFormat = "%3.1f";

// What a read takes besides the data set.
struct TransectReadRequest {
  std::string path;
  bool zenoraMode = false;
  double* markerSpacing = nullptr;  // Zenora mode: set from the mean segment length
};

// What the user is told of a read's flaws, after the file's name: "line 40 is not a reading
// ('abc'): the readings after it are out of step", or "no segment marker (9999) found: not a
// transect file" (which says more, and is given alone when both hold). nullopt for a sound file
// and for one that could not be opened.
std::optional<std::string> TransectFlawText(const TransectReadFlaws& flaws);

// The store-size estimate F of a file's content: its size, with every line end counted as two
// bytes whichever line end the file has (an LF file and its CR LF twin give the same estimate).
long long EstimatedFileBytes(const std::string& content);

// Reads request.path as a new data set (existingReadings = existingSegments = 0) or appended
// after the entries held (readingCount, segmentCount). Reports the reader's warnings and its
// progress, the spacing it sets in Zenora mode, and at the end the summary texts (also returned)
// with the data set read.
TransectReadTexts ReadTransectFile(RunObserver& observer, TransectDataSet& data, const TransectReadRequest& request,
                                   int existingReadings, int existingSegments);

}  // namespace ombral
