// The tables an analysis pass fills: histograms, per-ring and per-sector sums, the running sums
// of the batch run, and the decimated view of the classified image.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "zenora/image/geometry.h"

namespace zenora {

inline constexpr int kGreyLevelCount = 256;
inline constexpr int kViewCells = 625;  // view matrices are kViewCells x kViewCells

// Histogram counts are kept in single precision, as the results file and the charts read them.
using RingHistogram = std::array<std::array<float, kMaxRings>, kGreyLevelCount>;  // [g][k]
using ImageHistogram = std::array<float, kGreyLevelCount>;
using SectorTable = std::array<std::array<double, kMaxSectors>, kMaxRings>;       // [k][s]
using SectorCounts = std::array<std::array<std::int32_t, kMaxSectors>, kMaxRings>;
using AzimuthHistogram = std::array<std::array<std::int32_t, kAzimuthBins>, kGreyLevelCount>;  // [g][b]

struct RingAnalysisTables {
  RingHistogram ringHistogram{};
  ImageHistogram imageHistogram{};
  std::array<double, kMaxRings> ringGapSum{};
  std::array<double, kMaxRings> ringPixelCount{};
  std::array<double, kMaxRings> ringPaie{};
  SectorTable sectorGapSum{};
  SectorTable sectorPixelCount{};
  SectorCounts sectorSaturatedCount{};
  // Ring index 6 (the seventh ring) by 40-degree azimuth bin; written out only by a batch run.
  AzimuthHistogram ring7AzimuthHistogram{};
  // Running sums over passes of the seventh ring's LX estimates (cleared by a batch run).
  double batchLxSum = 0;
  double batchLxCorrectedSum = 0;
  std::int32_t batchImageCount = 0;
  // Passes whose LX entered batchLxSum: every pass, but for a full-frame photo whose seventh ring
  // holds no pixel (it has no LX to add).
  std::int32_t batchLxCount = 0;
  std::int32_t batchLxCorrectedCount = 0;
};

// A 625 x 625 matrix of signed 32-bit cells indexed [column cell][row cell]. Its 1.5 MB are
// allocated at the first write, so that a session whose passes fill no view never has them;
// until then every cell reads 0. Clearing a matrix that holds only zeros (a new one, or one not
// written since) costs nothing.
class ViewMatrix {
 public:
  std::int32_t* operator[](int column) {
    if (cells_.empty()) cells_.assign(static_cast<std::size_t>(kViewCells) * kViewCells, 0);
    written_ = true;
    return cells_.data() + static_cast<std::size_t>(column) * kViewCells;
  }
  const std::int32_t* operator[](int column) const {
    return cells_.empty() ? kZeroColumn.data() : cells_.data() + static_cast<std::size_t>(column) * kViewCells;
  }
  void Clear() {
    if (written_) std::fill(cells_.begin(), cells_.end(), 0);
    written_ = false;
  }
  bool Allocated() const { return !cells_.empty(); }
  // Cell by cell, a matrix never written being all zeros.
  friend bool operator==(const ViewMatrix& a, const ViewMatrix& b) {
    for (int e = 0; e < kViewCells; ++e)
      if (!std::equal(a[e], a[e] + kViewCells, b[e])) return false;
    return true;
  }

 private:
  static constexpr std::array<std::int32_t, kViewCells> kZeroColumn{};
  std::vector<std::int32_t> cells_;
  bool written_ = false;  // a cell may be non-zero
};

// Grey level of a sampled pixel that lies in no ring.
inline constexpr std::int32_t kViewOutsideRings = 300;

}  // namespace zenora
