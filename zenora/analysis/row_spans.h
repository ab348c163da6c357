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

// Splits the ring spans of one image row into runs of equal sector and bin, calling
// onRun(first, last, sector, bin) in column order.
//
// Along each half of a row the azimuth is monotone, and every sector and bin edge is a multiple
// of 5 degrees, so the key changes only where A = atan(|dx / dy|) x K passes one of the angles
// 0, 5, ..., 90 (A is the azimuth folded into its quadrant). Whether a pixel has passed such an
// angle is decided on its quotient |dx / dy| (the very quotient the per-pixel azimuth starts
// from) against tan(angle / K), computed once: away from a hair-thin band around the edge the
// comparison cannot disagree with the per-pixel arithmetic, and inside the band the per-pixel
// azimuth itself decides. No arctangent is taken elsewhere.
class AzimuthSplitter {
 public:
  // guardWidening > 1 widens the band where the per-pixel azimuth decides (the tests use it to
  // send many pixels down that path).
  AzimuthSplitter(int centreX, int sectorWidth, double guardWidening = 1.0);

  // Starts a row at offset dy from the centre row.
  void BeginRow(std::int64_t dy);

  // Columns x0..x1 of the row, all on one side of the centre column, after the spans left of them.
  template <typename OnRun>
  void Split(int x0, int x1, OnRun&& onRun) {
    if (sectorWidth_ != kAzimuthSectorWidth || dy_ == 0) {
      SplitExactly(x0, x1, onRun);
      return;
    }
    const bool right = static_cast<std::int64_t>(x0) >= centreX_;
    if (x0 == next_ && right == right_) {
      AdvanceTo(x0);  // the run of the previous span goes on unless an edge lies in between
    } else {
      right_ = right;
      SetExactly(x0);
    }
    int x = x0;
    while (x <= x1) {
      const int last = RunEnd(x, x1);
      onRun(x, last, sector_, bin_);
      if (last < x1) AdvanceTo(last + 1);
      x = last + 1;
    }
    next_ = static_cast<std::int64_t>(x1) + 1;
  }

 private:
  // The next edge the key meets along the row, in the folded angle A: crossed when A grows past
  // it (right half) or falls below it (left half). In this row it lies at |dx| = reach[index].
  struct Edge {
    bool reachable;
    int index;
  };
  enum class Passed { kNo, kYes, kUnsure };

  template <typename OnRun>
  void SplitExactly(int x0, int x1, OnRun& onRun) {
    int x = x0;
    while (x <= x1) {
      const int key = AzimuthKey(static_cast<std::int64_t>(x) - centreX_, dy_, sectorWidth_);
      int last = x;
      while (last < x1 && AzimuthKey(static_cast<std::int64_t>(last) + 1 - centreX_, dy_, sectorWidth_) == key) ++last;
      onRun(x, last, key >> 4, key & 15);
      x = last + 1;
    }
  }

  Edge NextEdge() const;
  void StepPastEdge();
  Passed Decide(const Edge& edge, std::int64_t x) const;
  bool Crossed(const Edge& edge, std::int64_t x) const;
  void SetExactly(std::int64_t x);
  void AdvanceTo(std::int64_t x);
  int RunEnd(int x, int x1) const;

  std::int64_t centreX_;
  int sectorWidth_;
  std::array<double, 19> tangents_{};  // tan(5j / K), j = 0..18
  std::array<double, 19> guards_{};    // in units of the quotient
  std::array<double, 19> reach_{};     // per row: the column offset |dx| of each edge
  std::array<double, 19> reachGuard_{};
  std::int64_t dy_ = 0;
  double absDy_ = 0;
  std::int64_t next_ = -1;  // column after the last span split in this row
  bool right_ = false;
  int sector_ = 0;
  int bin_ = 0;
};

}  // namespace zenora
