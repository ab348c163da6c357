// Copy of the chosen segments into a new transect file, each reading optionally turned into
// K - reading on the way (the data set keeps the turned values, so copying again with the same K
// turns them back).
#pragma once
#include <string>

#include "ombralwin/transect/transect_data.h"

namespace ombral {

// The label of the copy dialog: the chosen segments, or the request to choose some.
inline constexpr const char* kCopyNothingChosen = "\n\n                  Please choose one or more segments";
inline constexpr const char* kCopyListHeading = "Blocks to be copied:\n";
inline constexpr const char* kMsgReverseHitsMarker =
    "Reverse would turn a reading into 9999, the segment marker value: nothing was copied.\n"
    "Please choose another value.";
inline constexpr const char* kMsgReverseOutOfRange =
    "Reverse would give a reading beyond the range of a whole number: nothing was copied.\n"
    "Please choose another value.";

struct CopyRequest {
  std::string path;
  bool reverse = false;
  double reverseBase = 1000;  // K
};

enum class CopyOutcome {
  Written,
  NotOpened,          // the file could not be created: nothing written, no message
  WriteFailed,        // created but not written whole (a full disk): the old file kept, the data set unturned
  ReverseHitsMarker,  // some K - r would be 9999: nothing written, nothing changed
  ReverseOutOfRange,  // some K - r would not fit a reading: nothing written, nothing changed
};

// "Blocks to be copied:\n2, 5, 6, " for the chosen segments 1..segmentCount, or
// kCopyNothingChosen when none of them is chosen.
std::string CopyListText(const TransectDataSet& data);

// The marker line of a stamp: "9999 2005-07-15 10:35:00\n" (year "%4d", the other fields two
// digits, zero-padded up to 9).
std::string MarkerLine(const SegmentTime& t);
// A reading line: the value three times in four-digit fields ("0005 0005 0005\n",
// "000-23 000-23 000-23\n").
std::string ReadingLine(int value);

// The value K - r truncated toward zero.
int ReversedReading(double reverseBase, int reading);

// Why a reversal with request.reverseBase cannot be done (Written when it can, or when
// request.reverse is off).
CopyOutcome ReverseRefusal(const TransectDataSet& data, const CopyRequest& request);

// The whole file text of a copy: each chosen segment's marker and readings in increasing segment
// number, then the data set's closing marker (segmentTime[segmentCount]). With request.reverse,
// the readings of the copied segments are turned into K - r in the data set first. A K that would
// make any copied reading 9999 (the marker value, which would split a segment on reading back)
// or a value beyond a whole number is refused before anything changes.
CopyOutcome BuildSegmentCopy(TransectDataSet& data, const CopyRequest& request, std::string& text);

// BuildSegmentCopy written to request.path (replacing the file). Copying onto the file the data
// set was read from is allowed: the data set is in memory, so the file simply becomes the copy.
// The file is written whole (platform/core/whole_file.h): after WriteFailed, *error (when given)
// says "Cannot write FILE: why", the old file is as it was and the data set is not turned.
CopyOutcome CopyChosenSegments(TransectDataSet& data, const CopyRequest& request, std::string* error = nullptr);

}  // namespace ombral
