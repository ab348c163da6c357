// Everything a repaint of the image view and the chart view reads, gathered by the presenter from
// the program's state: the working image and its geometry, the thresholds, what the last analysis
// pass left (view matrices, histograms, ring sums), the display toggles and the pens.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/canvas.h"
#include "zenora/analysis/ring_pass.h"
#include "zenora/analysis/ring_tables.h"

namespace zenora {

// Which chart the chart view shows (radio buttons 1017, 1016, 1018).
enum class ChartKind { Histogram, GapFraction, Thresholds };

struct ViewPaintInput {
  // The working image, for the full-resolution view: grey level of (x, y) at y x imageWidth + x.
  // The view reads no byte at or past workImageSize.
  const std::uint8_t* workImage = nullptr;
  std::size_t workImageSize = 0;
  int imageWidth = 0;
  int imageHeight = 0;

  // Hemisphere geometry and rings (ringCount is taken as 1..10).
  int centreX = 0;
  int centreY = 0;
  int pixels180 = 0;
  const LensCurve* lens = nullptr;  // none: the equidistant lens
  int ringCount = kMaxRings;

  // Per-ring thresholds and the gamma of the mixed-pixel green.
  Thresholds minThreshold{};
  Thresholds maxThreshold{};
  double gamma = 1.0;

  // What the last analysis pass left: the decimated view matrices and their scale (image pixels
  // per view cell), and the histograms and ring sums of the charts. A missing table draws nothing
  // of what needs it.
  const ViewMatrix* viewValues = nullptr;
  const ViewMatrix* viewRing = nullptr;
  double viewScale = 0.0;
  const RingAnalysisTables* tables = nullptr;
  bool imageProcessed = false;  // the image view is drawn only when set
  bool classified = false;      // colour coding and the charts need it set

  // Display toggles: check boxes 1028, 1040, 1101, 1083; the chart radio buttons; the selected
  // ring (ringCount means all rings); the full-resolution scroll offsets (sliders 1100, 1099).
  bool gapsColourCoded = true;
  bool specialMode = false;
  bool fullResolution = false;
  bool histogramLog = true;
  ChartKind chart = ChartKind::Histogram;
  int selectedRing = kMaxRings;
  int viewOffsetX = 0;
  int viewOffsetY = 0;

  // The photo's file name (UTF-8), for the chart's title.
  std::string photoName;

  // Pens: the frames and the charts, the maximum marker, the minimum marker; the outline of the
  // bare chart area (PaintChartView), which the chart with axes keeps apart from the curves.
  platform::Rgb chartPenColour{20, 20, 200};
  platform::Rgb chartAreaColour{20, 20, 200};
  platform::Rgb maxMarkerColour{200, 20, 20};
  platform::Rgb minMarkerColour{20, 50, 80};
};

// Left, top, right, bottom of a painted area in the coordinates of its canvas.
struct PaintedArea {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// The ring count a repaint works with: 1..10 whatever the field holds.
int PaintRingCount(const ViewPaintInput& input);

}  // namespace zenora
