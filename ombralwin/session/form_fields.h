// The values the main form holds, read once at the start of an operation: the report and input
// paths, the canopy and processing fields, the site, the switches and the typed segment list.
// The window reads them from its controls; the command line builds them from its options through
// the same validation (the limits below).
#pragma once
#include <string>

namespace ombral {

inline constexpr int kInputPathMaxChars = 200;

// The ranges of the fields that feed a run: the values its formulas can use. The edits refuse the
// others with the toolkit's range message, the command line with exit 2, and a value stored in the
// settings file outside its range is replaced by the field's start value (with a message).

// LAI = (1 - alpha) PAIe gammaE / OmegaE: a woody share outside 0..1 makes the leaf area negative
// or larger than the plant area.
inline constexpr double kAlphaLow = 0.0, kAlphaHigh = 1.0;
// The theoretical gap-size distribution decays as exp(-l / W) with W in mm.
inline constexpr double kElementWidthLow = 1.0, kElementWidthHigh = 2000.0;
// Each reading spans 1000 S / c mm (c readings between markers S metres apart). A negative S gives
// negative lengths and gap sizes; 0 is taken by the run, which asks for a spacing ("You need to
// enter the spacing between markers"). The .lai prints the spacing in "%7.2f" m, whose seven
// columns hold 9999.99 at most; far beyond it (1e300) the lengths and the .pfl's shares overflow
// to inf.
inline constexpr double kMarkerSpacingLow = 0.0, kMarkerSpacingHigh = 9999.99;
// PPFD is a photon flux: a forced reference below 0 makes R - Mbar negative and the gap fraction's
// logarithm undefined, and a forced minimum below 0 a shade darker than darkness. Readings are
// 32-bit whole numbers, and the run raises the above PPFD to the largest reading met, so the range
// holds every value a reading can have.
inline constexpr double kPpfdLow = 0.0, kPpfdHigh = 2147483647.0;
// LAI = (1 - alpha) PAIe gammaE / OmegaE: a negative ratio gives a negative LAI. The .lai prints
// it in "%7.2f", whose seven columns hold 9999.99 at most.
inline constexpr double kGammaELow = 0.0, kGammaEHigh = 9999.99;
// PAIe = 2 cos(theta) Kme: at 90 degrees the cosine is 0 (every canopy has PAIe 0) and beyond it
// negative; below 0 the angle is the same as its opposite. 89.99 is the largest angle the .lai's
// "%6.2f" shows below 90.
inline constexpr double kForcedZenithLow = 0.0, kForcedZenithHigh = 89.99;
// The site enters the solar geometry only through sines and cosines, defined for every value:
// the latitude, longitude and reference longitude edits take any number.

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
