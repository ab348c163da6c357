#include "zenora/session/photo_session.h"

#include "platform/core/path_name.h"
#include "zenora/analysis/thresholds_import.h"

namespace zenora {

// The image path with its last four characters replaced: "img.jpeg" gives "img..txt"; a name
// without such an extension keeps its name and folder ("sub/a" gives "sub/a.txt").
std::string ResultsPathFor(const std::string& inputPath) { return platform::WithoutFourCharacterEnding(inputPath) + ".txt"; }

CPhotoSession::CPhotoSession(const platform::Clock& clock, PhotoObserver& observer, bool settingsWritable)
    : clock_(clock), observer_(observer), settingsWritable_(settingsWritable) {
  minThreshold_.fill(kStartMinThreshold);
  maxThreshold_.fill(kStartMaxThreshold);
}

std::vector<std::string> CPhotoSession::LoadSettings() { return LoadLastCamera(lastCamera_); }

void CPhotoSession::SaveCamera(const HemisphereGeometry& g, double gamma) {
  lastCamera_ = {g.imageWidth, g.imageHeight, g.pixels180, g.centreX, g.centreY, gamma};
  if (!settingsWritable_) return;
  if (const std::string error = SaveLastCamera(lastCamera_); !error.empty()) observer_.Warning(error);
}

bool CPhotoSession::ImportThresholds(const std::string& path) {
  platform::TextReader reader;
  if (!reader.Open(path)) {
    observer_.Warning("Cannot Open File");
    return false;
  }
  // Always ten pairs, whatever the ring count: a file of fewer rings runs on into its histogram.
  ReadThresholdBlocks(reader, kMaxRings, minThreshold_, maxThreshold_, [this] { observer_.ThresholdsRead(); });
  return true;
}

void CPhotoSession::SetRingThresholds(int ring, int minimum, int maximum) {
  SetRingMinimum(ring, minimum);
  SetRingMaximum(ring, maximum);
}

void CPhotoSession::SetRingMinimum(int ring, int minimum) {
  if (ring >= 0 && ring < kMaxRings) minThreshold_[static_cast<std::size_t>(ring)] = minimum;
}

void CPhotoSession::SetRingMaximum(int ring, int maximum) {
  if (ring >= 0 && ring < kMaxRings) maxThreshold_[static_cast<std::size_t>(ring)] = maximum;
}

}  // namespace zenora
