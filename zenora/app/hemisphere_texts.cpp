/*
 * Composes the messages about finding, missing or assuming the fisheye disc; it returns strings
 * and shows nothing itself.
 */
#include "zenora/app/hemisphere_texts.h"

#include <cctype>

#include "platform/core/cformat.h"

namespace zenora {

std::string NoDiscText(const std::string& path) { return "no fisheye disc found in " + path; }

std::string DiscFoundText(const FisheyeDisc& d) {
  return platform::Format("Fisheye disc found: centre (%d, %d), radius %.1f pixels, pixels180 %d (%d of %d edge points)",
                          d.centreX, d.centreY, d.radius, d.pixels180, d.inliers, d.edgePoints);
}

std::string AssumedDiscWindowText(const CameraGeometry& geometry) {
  std::string text = AssumedDiscText(geometry);
  // toupper is defined only for unsigned char values and EOF, hence the cast for Latin-1 text.
  text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  // \xB0 is the Latin-1 degree sign.
  return text + "; set Centre (x), Centre (y) and #Pixels for 180\xB0, or click Find Circle";
}

}  // namespace zenora
