/*
 * Starts the rings on common thresholds, takes edits for single rings and passes the last camera
 * record to and from the settings file.
 */
#include "zenora/session/photo_parameters.h"

namespace zenora {

CPhotoParameters::CPhotoParameters(bool settingsWritable) : settingsWritable_(settingsWritable) {
  minThreshold.fill(kStartMinThreshold);
  maxThreshold.fill(kStartMaxThreshold);
}

void CPhotoParameters::SetRingMinimum(int ring, int minimum) {
  if (ring >= 0 && ring < kMaxRings) minThreshold[static_cast<std::size_t>(ring)] = minimum;
}

void CPhotoParameters::SetRingMaximum(int ring, int maximum) {
  if (ring >= 0 && ring < kMaxRings) maxThreshold[static_cast<std::size_t>(ring)] = maximum;
}

std::vector<std::string> CPhotoParameters::LoadCamera() { return LoadLastCamera(lastCamera_); }

std::string CPhotoParameters::SaveCamera(const HemisphereGeometry& g, double cameraGamma) {
  // The lens name is recorded only when a lens is set and the name has no space; otherwise it is
  // left empty.
  lastCamera_ = {g.imageWidth, g.imageHeight, g.pixels180, g.centreX, g.centreY, cameraGamma,
                 lens != nullptr && lensName.find(' ') == std::string::npos ? lensName : ""};
  // The record in memory is already replaced at this point, so LastCameraRecord is current even
  // without a write.
  if (!settingsWritable_) return {};
  return SaveLastCamera(lastCamera_);
}

}  // namespace zenora
