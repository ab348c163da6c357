// The site and clock settings that the solar zenith angle needs (fields of the main form).
#pragma once
#include <string>

namespace ombral {

struct SiteSettings {
  double latitudeDeg = 45, latitudeMin = 0, latitudeSec = 0;
  double longitudeDeg = 75, longitudeMin = 0, longitudeSec = 0;
  double refLongitudeDeg = 75, refLongitudeMin = 0;
  std::string latHemisphere = "North", longHemisphere = "West", refHemisphere = "West";
  int isNorth = 1, isSouth = 0;
  int lonEast = 0, lonWest = 1;
  int refEast = 0, refWest = 1;
  int summerTime = 1, referenceTime = 0;
  int forceZenith = 0;
  double forcedZenithAngle = 57.0;  // degrees
};

}  // namespace ombral
