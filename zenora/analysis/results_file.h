// The photo results file (written beside the image at every pass) and the lines of the results
// list of the main dialog.
#pragma once
#include <string>

#include "zenora/analysis/ring_pass.h"
#include "zenora/analysis/ring_results.h"

namespace zenora {

struct ResultsFileInput {
  const PassResults& results;
  const RingAnalysisTables& tables;
  const Thresholds& minThreshold;
  const Thresholds& maxThreshold;
  const RingList& ringList;
  const std::string& versionText;
  int imageWidth;
  int imageHeight;
  int centreX;
  int centreY;
  int pixels180;
  double gamma;
};

// The whole file, with "\n" line ends (the text-mode writer turns them into the platform's) and
// no final line break: ring lines, G lines, the summary, the thresholds block, 256 histogram
// lines, the version and the geometry.
std::string FormatResultsFile(const ResultsFileInput& input);

// "%d) Gap(%3.1f)= %7.3f   PAIe: %5.3f   G:%5.3f T: %d - %d" for ring number l = k + 1, or an
// empty text for a ring without pixels.
std::string ResultsListLine(int ringIndex, const RingResult& ring, int minThreshold, int maxThreshold);

// The results list's line of a ring without pixels on a full-frame photo, where the frame cut
// it away: "%d) Gap(%3.1f)= no pixels in the image".
std::string NoPixelsListLine(int ringIndex, const RingResult& ring);

// The results file's header line of a full-frame photo: "Full frame: rings without pixels: 9-10"
// (or "none"), with its line end.
std::string FullFrameHeader(const PassResults& results);

}  // namespace zenora
