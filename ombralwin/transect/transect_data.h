// The transect data set: the readings of the loaded file(s), cut into segments by markers, with
// each marker's date and time and the user's choice of segments.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace ombral {

inline constexpr int kMaxSegments = 2000;
inline constexpr int kMaxReadings = 100000;
inline constexpr int kSegmentMarker = 9999;  // opens a segment; never a reading

struct SegmentTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

struct TransectDataSet {
  // Every record in file order: the readings and 9999 at each marker (a closing marker excluded).
  std::vector<int> readings;
  int readingCount = 0;
  int segmentCount = 0;
  // segmentLength[k]: readings of segment k (1..segmentCount), markers excluded; index 0 unused.
  std::array<int, kMaxSegments + 2> segmentLength{};
  // segmentTime[k - 1]: the marker opening segment k; segmentTime[n]: the closing marker's.
  std::array<SegmentTime, kMaxSegments + 2> segmentTime{};
  std::array<int, kMaxSegments + 1> chosenFlags{};  // index 0 is not a segment
  std::array<int, kMaxSegments + 1> savedFlags{};
  int segmentsPreset = 0;  // the flags hold a choice made with the boxes, ALL or a series read
  int pageOffset = 0;      // box b (1..30) shows segment pageOffset + b
  int showTimes = 0;
  std::string segmentListText = " ";  // the typed segment list
  std::string monthName;
  // The files the readings came from (the new read and every file appended to it), absolute so
  // that a change of working folder keeps them: no report of a run may be written over them.
  std::vector<std::string> sourcePaths;

  // Index in `readings` of the first reading of segment k (its marker sits just before it).
  int SegmentStart(int k) const {
    int start = 1;
    for (int q = 1; q < k && q <= kMaxSegments + 1; ++q) start += segmentLength[static_cast<size_t>(q)] + 1;
    return start;
  }
};

}  // namespace ombral
