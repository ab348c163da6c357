// What the plots dialog draws, filled by the button that opens it: the readings of the chosen
// segments, the F curves or OmegaE per element width of the last run, or the summed histogram of
// the chosen segments' readings.
#pragma once
#include <string>
#include <vector>

#include "ombralwin/analysis/analysis_results.h"
#include "ombralwin/transect/transect_data.h"
#include "platform/core/canvas.h"

namespace ombral {

inline constexpr int kMaxPlotValues = 60000;  // readings and separators of a PPFD plot
inline constexpr int kMaxCurvePoints = 1000;  // points of each F or OmegaE curve
inline constexpr int kNoPlotMax = -1000;      // plotMax of a PPFD plot without a reading
inline constexpr int kHistogramReference = 4000;

inline constexpr const char* kMsgProcessFirst = "You need to process the data first";

enum class PlotKind { Ppfd, Histogram, FPlots, WOmega };

// The frame is grey: none of the curves is drawn in it.
struct PlotColours {
  platform::Rgb curve{20, 20, 200};
  platform::Rgb separator{200, 20, 20};
  platform::Rgb frame{96, 96, 96};
  platform::Rgb reference{20, 255, 45};
};

struct PlotsInput {
  PlotKind kind = PlotKind::Ppfd;
  // Ppfd: the readings with 9999 after each segment; histogram: the count of each whole value.
  std::vector<int> values;
  int count = 0;    // entries of values (ppfd, histogram) or curve points (fPlots, wOmega)
  int plotMax = 0;  // vertical scale of ppfd and histogram: the largest entry, separators aside
  int referenceLevel = 0;  // ppfd: ppfdAbove as a whole number; histogram: 4000
  bool zenoraMode = false;  // the readings are gap fractions x 1000
  // fPlots: Fm, Fmr, Fr per table row; wOmega: OmegaE per grid width, the matching width's
  // OmegaE (0.001 elsewhere), 0.001.
  std::vector<double> curveA, curveB, curveC;
  double yMax = 0;     // vertical scale of fPlots and wOmega
  double wOrigin = 0;  // wOmega: the grid's last width x 0.2
  int saveCount = 0;   // histogram: rows "Save ..." writes
  // wOmega: the grid width of each point in mm, the labels of the width axis.
  std::vector<double> widths;
  // What the plot is of, for its title and the window's: the file and the chosen segments
  // ("canopy.omb, segments 1-6"); empty when not known.
  std::string subject;
  PlotColours colours;
};

// "NAME, segment 3" or "NAME, segments 1-4, 6" for the chosen segments of a data set ("NAME" alone
// when none is chosen), in Latin-1 (a file name in UTF-8 is converted).
std::string PlotSubject(const std::string& fileName, const TransectDataSet& data);

// PPFD Plot: every chosen segment's readings and a separator, up to 60000 entries.
PlotsInput PpfdPlotInput(const TransectDataSet& data, double ppfdAbove, bool zenoraMode);

// F Plots and W-Omega draw the tables of a run that evaluated the clumping at the element width;
// before such a run they answer kMsgProcessFirst instead of opening.
bool NeedsProcessFirst(const AnalysisResults& results);
// F Plots: rows 0 .. fPlotLast - 1 of the F plot arrays; yMax is their largest value, 1.0 when
// that exceeds 1.
PlotsInput FPlotsInput(const AnalysisResults& results);
// W-Omega: OmegaE per grid width with the matching width marked; yMax at least 1.
PlotsInput WOmegaPlotInput(const AnalysisResults& results);

}  // namespace ombral
