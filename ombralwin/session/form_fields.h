// The values the main form holds, read once at the start of an operation: the report and input
// paths, the canopy and processing fields, the site, the switches and the typed segment list.
// The window reads them from its controls; the command line builds them from its options through
// the same validation (the limits below).
#pragma once
#include <string>

namespace ombral {

inline constexpr int kInputPathMaxChars = 200;
inline constexpr double kAlphaLow = 0.0, kAlphaHigh = 1.0;
inline constexpr double kElementWidthLow = 1.0, kElementWidthHigh = 2000.0;

struct FormFields {
  std::string outputPath;
  std::string inputPath;
  int summerTime = 1, referenceTime = 0;
  double markerSpacing = 10.0;
  double alpha = 0.0;
  double ppfdAbove = 0.0;
  double ppfdMinimum = 0.0;
  double gammaE = 1.0;
  double elementWidth = 30.0;
  double latitudeDeg = 45, latitudeMin = 0, latitudeSec = 0;
  double longitudeDeg = 75, longitudeMin = 0, longitudeSec = 0;
  double refLongitudeDeg = 75, refLongitudeMin = 0;
  int isNorth = 1, isSouth = 0;
  int lonEast = 0, lonWest = 1;
  int refEast = 0, refWest = 1;
  int forceAbove = 0, forceMinimum = 0, forceZenith = 0;
  int wLoop = 0;
  std::string segmentList = " ";
  double forcedZenithAngle = 57.0;
};

}  // namespace ombral
