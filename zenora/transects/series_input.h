// What the transect output reads from the photo analyser, and the services it reports through.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/core/clock.h"
#include "zenora/image/geometry.h"

namespace platform {
class CInputFiles;
}

namespace zenora {

class CCirclePlans;

struct SeriesInput {
  // The working image: grey level of pixel (x, y) at y * width + x, row 0 at the top.
  std::span<const std::uint8_t> workImage;
  int width = 0;
  int height = 0;
  int centreX = 0;
  int centreY = 0;
  int pixels180 = 0;
  const LensCurve* lens = nullptr;  // none: the equidistant lens
  int ringCount = kMaxRings;
  std::array<int, kMaxRings> minThreshold{};
  std::array<int, kMaxRings> maxThreshold{};
  double gamma = 1.0;
  float fromAngle = 10.0f;
  float toAngle = 80.0f;
  double stepDeg = 1.0;
  unsigned markerInterval = 45;
  bool gammaGap = true;
  std::string inputFileName;  // name and extension of the image, no folder
  bool exchangeFile = true;   // write the exchange file (a batch leaves it to the end of the run)
  // The files the run reads (the photo, a batch's photos): no file of the series may be one of
  // them, through a link or otherwise. Null: only inputFileName is checked.
  const platform::CInputFiles* inputs = nullptr;
  // The plans of the run's circles, shared by the series of one geometry (a batch's photos). Null:
  // the series plans its circles for itself.
  CCirclePlans* plans = nullptr;
};

// What the transect output tells its caller while it runs: the progress over its circles and
// the warnings a user is shown (a transect file that cannot be created, a refused series).
class SeriesReport {
 public:
  virtual ~SeriesReport() = default;
  // The work ahead runs from `first` to `last`, advancing by `step`.
  virtual void ProgressStart(int first, int last, int step) = 0;
  virtual void ProgressAdvance() = 0;
  // The circle of zenith angle `zenith` (degrees) is being written.
  virtual void CircleStarted(int zenith) { (void)zenith; }
  // The work is over: the progress shows nothing again.
  virtual void ProgressReset() = 0;
  virtual void Warning(const std::string& text) = 0;
  // Asked at every file boundary: true ends the run there (the file being written is discarded,
  // the files written stay). A batch asks it from its jobs' threads as well.
  virtual bool StopRequested() { return false; }
};

// The clock gives the stamp of each transect file.
struct SeriesHooks {
  const platform::Clock& clock;
  SeriesReport& report;
};

}  // namespace zenora
