#include "zenora/session/photo_session.h"

#include "platform/core/path_name.h"
#include "platform/core/text_file.h"
#include "zenora/analysis/thresholds_import.h"

namespace zenora {

// The image path with its last four characters replaced: "img.jpeg" gives "img..txt"; a name
// without such an extension keeps its name and folder ("sub/a" gives "sub/a.txt").
std::string ResultsPathFor(const std::string& inputPath) { return platform::WithoutFourCharacterEnding(inputPath) + ".txt"; }

CPhotoSession::CPhotoSession(const platform::Clock& clock, PhotoObserver& observer, bool settingsWritable)
    : clock_(clock), observer_(observer), parameters_(settingsWritable) {}

std::vector<std::string> CPhotoSession::LoadSettings() { return parameters_.LoadCamera(); }

void CPhotoSession::SaveCamera(const HemisphereGeometry& g, double gamma) { parameters_.SaveCamera(g, gamma); }

bool CPhotoSession::ImportThresholds(const std::string& path) {
  platform::TextReader reader;
  if (!reader.Open(path)) {
    observer_.Warning("Cannot Open File");
    return false;
  }
  // Always ten pairs, whatever the ring count: a file of fewer rings runs on into its histogram.
  ReadThresholdBlocks(reader, kMaxRings, parameters_.minThreshold, parameters_.maxThreshold,
                      [this] { observer_.ThresholdsRead(); });
  return true;
}

void CPhotoSession::SetRingThresholds(int ring, int minimum, int maximum) {
  SetRingMinimum(ring, minimum);
  SetRingMaximum(ring, maximum);
}

void CPhotoSession::SetRingMinimum(int ring, int minimum) { parameters_.SetRingMinimum(ring, minimum); }

void CPhotoSession::SetRingMaximum(int ring, int maximum) { parameters_.SetRingMaximum(ring, maximum); }

}  // namespace zenora
