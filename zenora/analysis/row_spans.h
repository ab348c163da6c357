// Row-by-row geometry for the analysis passes: which columns of an image row lie in which ring,
// and where along a run of columns the azimuth sector (and 40-degree bin) changes.
//
// Both give exactly what the per-pixel definitions of zenora/image/geometry.h give. Rings are
// found in integers: lower < sqrt(dx^2 + dy^2) <= upper with integer bounds is the same test as
// lower^2 < dx^2 + dy^2 <= upper^2. Azimuth crossings are located near their geometric position
// and confirmed with the per-pixel azimuth itself; neighbouring pixels differ in azimuth by far
// more than the formula's rounding, so the sector is monotone along each half of a row.
#pragma once
#include <array>
#include <cstdint>

#include "zenora/analysis/pass_input.h"
#include "zenora/image/geometry.h"

namespace zenora {

struct RingSpan {
  int x0;    // first column
  int x1;    // last column (inclusive)
  int ring;  // 0..N-1
};

inline constexpr int kMaxRowSpans = 2 * kMaxRings;

class RingRowFinder {
 public:
  explicit RingRowFinder(const PassGeometry& geometry);
  // The ring spans of image row y, in increasing column order, clipped to 0..width-1.
  int Spans(int y, int width, std::array<RingSpan, kMaxRowSpans>& spans) const;

 private:
  PassGeometry geometry_;
  std::array<RingRadii, kMaxRings> radii_{};
  std::int64_t outer_ = -1;  // the largest upper bound
};

// Sector and 40-degree bin of a pixel, packed: sector x 16 + bin.
int AzimuthKey(std::int64_t dx, std::int64_t dy, int sectorWidth);

// Splits columns x0..x1 of the row at offset dy from the centre (all on one side of the centre
// column) into runs of equal sector and bin, calling onRun(first, last, sector, bin) in order.
class AzimuthSplitter {
 public:
  AzimuthSplitter(int centreX, int sectorWidth) : centreX_(centreX), sectorWidth_(sectorWidth) {}

  template <typename OnRun>
  void Split(int x0, int x1, std::int64_t dy, OnRun&& onRun) const {
    int x = x0;
    int key = Key(x, dy);
    while (x <= x1) {
      int nextKey = 0;
      const int last = RunEnd(x, x1, dy, key, nextKey);
      onRun(x, last, key >> 4, key & 15);
      x = last + 1;
      key = nextKey;
    }
  }

  // Last column of the run of `key` that starts at x (key = Key(x)); nextKey receives the key
  // of the column after it when that column is within x1.
  int RunEnd(int x, int x1, std::int64_t dy, int key, int& nextKey) const;
  int Key(int x, std::int64_t dy) const { return AzimuthKey(static_cast<std::int64_t>(x) - centreX_, dy, sectorWidth_); }

 private:
  int PredictCrossing(int x, std::int64_t dy, int key) const;
  int centreX_;
  int sectorWidth_;
};

}  // namespace zenora
