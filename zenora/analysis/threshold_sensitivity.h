// How much PAIe owes to the classification: the overall and the partial (Miller) estimate with
// every ring's two thresholds moved down and up by the same number of grey levels. Each ring's
// gap sum is rebuilt from its grey-level histogram of the pass (the count at each level times the
// weight that level has under the moved thresholds), so no pixel is read again.
#pragma once
#include <array>

#include "zenora/analysis/ring_pass.h"
#include "zenora/analysis/ring_tables.h"
#include "zenora/image/ring_list.h"

namespace zenora {

inline constexpr int kSensitivityShift = 5;  // grey levels

struct ShiftedEstimate {
  int shift = 0;  // grey levels added to every minimum and maximum threshold
  bool overallDefined = false;
  double paie = 0;
  bool partialDefined = false;
  double paiePartial = 0;
};

struct ThresholdSensitivity {
  std::array<ShiftedEstimate, 3> estimates{};  // -shift, 0, +shift
};

struct SensitivityInput {
  const RingHistogram* ringHistogram = nullptr;  // of the pass
  int ringCount = 0;
  RingList ringList;
  Thresholds minThreshold{}, maxThreshold{};
  double gamma = 1.0;
  int sectorWidth = 5;
  int shift = kSensitivityShift;
};

ThresholdSensitivity ComputeThresholdSensitivity(const SensitivityInput& input);

}  // namespace zenora
