// The canopy summary as text: the labelled lines printed after a pass, the line of the window's
// results list, and the row of the campaign table (CSV).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "zenora/analysis/canopy_summary.h"
#include "zenora/analysis/photo_bootstrap.h"

namespace zenora {

// The threshold the classification used: the per-ring search (or the rings' own thresholds), or
// one grey level for the whole disc, found by a method or given.
struct CanopyThreshold {
  std::string method = "per-ring";  // "per-ring", "otsu", "ridler" or "value"
  std::optional<int> value;         // set unless per-ring
};

struct CanopyReport {
  CanopyLayout layout;
  CanopyThreshold threshold;
  std::string lens = "equidistant";
  // A full-frame photo: the text then names the rings the frame left without pixels.
  bool fullFrame = false;
  CanopySummary summary;
  std::optional<CanopyBootstrap> bootstrap;  // intervals of Le, L and LX, when asked for
};

// One labelled line per value ("Le:  1.523"), then one line per ring; "n/a" for an undefined value.
// A full-frame photo adds, after "x:", "Rings without pixels: 5-6 (left out)" when the frame left
// any ring without pixels.
std::vector<std::string> CanopyTextLines(const CanopyReport& report);

// The one line of the window's results list.
std::string CanopyListLine(const CanopyReport& report);

// The 1-based numbers of the canopy rings without pixels, ascending.
std::vector<int> CanopyRingsWithoutPixels(const CanopySummary& summary);

// The table's header and the row of one photo (no line end); values with six decimals, empty
// where undefined. With intervals (--bootstrap) the header ends with the low and high ends of Le,
// L and LX, and a report with its bootstrap fills them.
std::string CanopyCsvHeader(bool intervals = false);
std::string CanopyCsvRow(const std::string& file, const CanopyReport& report);

}  // namespace zenora
