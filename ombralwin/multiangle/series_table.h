// The table of a photo series (.tab): per view angle the gap fraction, the four clumping indices,
// PAIe, four LAI estimates, the projection function G from CI(CLX) and the element width; then
// the 57.3 degree results, Miller's LAI and the crown closure; and the summary texts.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ombralwin/analysis/result_labels.h"
#include "ombralwin/multiangle/angle_analysis.h"
#include "ombralwin/transect/run_observer.h"

namespace ombral {

inline constexpr const char* kSeriesTableHeader =
    "\nAngle\tGF\tCI(CC)\tCI(LX)\tCI(CLX)\tCI(CCW)\tPAIe\tLAI(CC)\tLAI(LX)\tLAI(CLX)\tLAI(CCW)\tG(CLX)\tW";
// G needs the 57.3 degree window, which a series ending below this angle does not reach.
inline constexpr int kWindowReachAngle = 55;
// Angles below this give the crown closure.
inline constexpr int kClosureAngle = 25;
// A table file that cannot be written is retried with "_" added before ".tab", this many names in
// all; then the series ends with the first name's message instead of retrying for ever.
inline constexpr int kTableNameTries = 20;

// The results over the series. Means without members (no angle in the window, none below 25
// degrees, no sine weight) are not numbers and print as the undefined marker.
struct SeriesSummary {
  double cc57 = 0, lx57 = 0, clx57 = 0, ccw57 = 0, paie57 = 0;
  double millerLai = 0;
  double laiCC57 = 0, laiLX57 = 0, laiCLX57 = 0, laiCCW57 = 0;
  double crownClosure = 0;
};

struct SeriesTableInput {
  std::string date;          // "%B %d, %Y"
  std::string exchangePath;  // as chosen
  std::string versionText;
  double alpha = 0, gammaE = 1;
  std::vector<int> angles;  // the angles visited, in order; those not analysed have no row
  int lastAngle = 0;        // the last angle the exchange file names
};

SeriesSummary SummariseSeries(const SeriesTableInput& in, const SeriesTables& tables);

// The columns of an angle's row derived from its entries: the four LAI estimates
// ((1 - alpha) x PAIe x gammaE over each clumping index) and G(CLX).
struct AngleRowLeafArea {
  double laiCC = 0, laiLX = 0, laiCLX = 0, laiCCW = 0, gCLX = 0;
};
AngleRowLeafArea DeriveAngleRow(const SeriesTableInput& in, const AngleRow& row, const SeriesSummary& summary);

// The table's bytes (line ends as "\n"; the text writer gives them the platform's form).
std::string SeriesTableText(const SeriesTableInput& in, const SeriesTables& tables, const SeriesSummary& summary);

// Writes `text` whole as the table `name`, or under the next name with "_" added (site.tab,
// site_.tab, site__.tab ...). The name written, or nullopt after the message ("Cannot write
// site.tab: why", of the first name).
std::optional<std::string> WriteSeriesTable(RunObserver& observer, const std::string& name, const std::string& text);

// The gap fraction, OmegaE and Kmean texts with the 57.3 degree and Miller results; when a table
// was written, the W(P), zenith, PAIe and LAI texts point to it by its file name.
inline constexpr const char* kSeeOutputFile = "See output file";
ResultTexts SeriesLabels(const SeriesSummary& summary, const std::optional<std::string>& tableFileName);

}  // namespace ombral
