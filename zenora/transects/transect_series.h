// The transect output: samples the photograph along whole zenith circles and writes one
// transect file per circle (folders T10 ... T80 of the working directory), the histogram files
// of raw images, and the exchange file for the transect analyser.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "zenora/transects/series_input.h"

namespace zenora {

struct SeriesSummary {
  bool refused = false;      // nothing was written (see SeriesRefusal)
  std::vector<int> circles;  // the circles visited, in order
  int transectFiles = 0;     // transect files written
  int histogramFiles = 0;    // histogram files written
  // Every file written, relative to the working directory: the exchange file first (it is
  // written last, once every transect file is in place), then in the order written.
  std::vector<std::string> filesWritten;
  // The series stopped at a file that could not be written ("Cannot write FILE: why", shown as a
  // warning), or on a stop request; the exchange file is then not written.
  std::string writeError;
  bool interrupted = false;
};

// The circles a series visits, in order: from trunc(from), each next one trunc(z + step), while
// below to + 1 (none when from lies above to).
std::vector<int> SeriesCircles(float fromAngle, float toAngle, double stepDeg);

// Why a series cannot be written, or nullopt. A step below one degree would never leave its
// first circle (the next circle is trunc(z + step)), so it is refused before anything is written.
std::optional<std::string> SeriesRefusal(const SeriesInput& input);

// Ring of circle z: the k with k × 90/N <= z < (k + 1) × 90/N; a circle in no ring (90 degrees)
// keeps the ring of the circle before it.
int CircleRing(int z, int ringCount, int previousRing);

// Writes the whole series relative to the working directory, each circle read as SampleCircles
// stores it; `imageHistogram` holds the last circle's grey-level histogram afterwards.
SeriesSummary WriteTransectSeries(const SeriesInput& input, std::array<float, 256>& imageHistogram,
                                  const SeriesHooks& hooks);

}  // namespace zenora
