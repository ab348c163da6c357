// Per-ring results of an analysis pass: gap fraction, PAIe, the LX estimates, the overall and
// partial (Miller) estimates, the projection function G and the summary line.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "zenora/analysis/ring_tables.h"
#include "zenora/image/ring_list.h"

namespace zenora {

// LXc of a ring with no qualifying sector.
inline constexpr double kNoCorrectedLx = 9999.0;
// Gap sum taken for a ring without any gap weight, so that its PAIe stays finite.
inline constexpr double kEmptyGapSum = 1e-43;

struct RingResult {
  bool hasPixels = false;
  double theta = 0;        // central zenith angle, degrees
  double gapFraction = 0;  // P_k
  double paie = 0;         // 2 cos(theta) ln(1 / P_k)
  double lx = 0;           // mean sector estimate over all sectors
  double lxCorrected = kNoCorrectedLx;
  int qualifyingSectors = 0;
  double g = 0;         // G_k, relative to the overall estimate
  double gPartial = 0;  // G'_k, relative to the partial estimate
};

struct PassResults {
  int ringCount = 0;
  std::array<RingResult, kMaxRings> rings{};
  bool overallDefined = false;  // some ring holds pixels
  double paie = 0;              // S1 / S2
  bool partialDefined = false;  // the ring list names a ring 1..N that holds pixels
  double paiePartial = 0;       // M1 / M2
  std::string summary;
  // The photo is a full-frame fisheye: the disc may reach past the image, so rings may hold no
  // pixels; the Miller range then names the listed rings that hold pixels.
  bool fullFrame = false;
};

// Computes the results from the sums of a classification pass and stores ringPaie.
//
// A ring without pixels has no gap fraction; it is left out of every sum (PAIe 0, LX 0, LXc
// 9999) instead of turning the estimates into infinities. Without any ring with pixels the
// overall estimate is undefined and G is 0. When the ring list is empty or names no ring of 1..N
// that holds pixels, the partial estimate is undefined: G' is then G and the summary reports the
// overall estimate ("PAIe:..."); "Error Computing PAIe" when neither is defined.
// `fullFrame`: the Miller line's range runs from the first to the last listed ring that holds
// pixels, so that a range cut by the frame is not claimed (otherwise the list's first and last
// entries, as always).
PassResults ComputeRingResults(RingAnalysisTables& tables, int ringCount, const RingList& ringList, int sectorWidth,
                               bool fullFrame = false);

// The 1-based numbers of the rings that hold no pixels, ascending.
std::vector<int> RingsWithoutPixels(const PassResults& results);

// The running sums of the seventh ring (ring index 6; 0 with fewer than 7 rings). On a full-frame
// photo a seventh ring without pixels adds nothing to the LX sum and its count (the image still
// counts).
void AddRunningSums(const PassResults& results, RingAnalysisTables& tables);

}  // namespace zenora
