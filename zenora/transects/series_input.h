// What the transect output reads from the photo analyser, and the services it reports through.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/ui.h"
#include "zenora/image/geometry.h"

namespace zenora {

inline constexpr int kSeriesProgressBar = 1009;

struct SeriesInput {
  // The working image: grey level of pixel (x, y) at y * width + x, row 0 at the top.
  std::span<const std::uint8_t> workImage;
  int width = 0;
  int height = 0;
  int centreX = 0;
  int centreY = 0;
  int pixels180 = 0;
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
};

// The clock gives the stamp of each transect file; the Ui shows messages and drives the
// progress bar (control 1009).
struct SeriesHooks {
  const platform::Clock& clock;
  platform::Ui& ui;
};

}  // namespace zenora
