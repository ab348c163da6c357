#include "zenora/analysis/ring_pass.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "zenora/analysis/row_spans.h"
#include "zenora/image/gamma.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ZENORA_PASS_SSE2 1
#endif

namespace zenora {
namespace {

using Counts = std::array<std::uint32_t, kGreyLevelCount>;

// Counts grey levels x0..x1 of a row into interleaved histograms (a run of equal levels would
// otherwise wait on its own previous increment).
inline void CountRun(const std::uint8_t* row, int x0, int x1, Counts& a, Counts& b, Counts& c, Counts& d) {
  int x = x0;
  for (; x + 3 <= x1; x += 4) {
    ++a[row[x]];
    ++b[row[x + 1]];
    ++c[row[x + 2]];
    ++d[row[x + 3]];
  }
  for (; x <= x1; ++x) ++a[row[x]];
}

inline void CountOutside(const std::uint8_t* row, int x0, int x1, std::array<Counts, 4>& counts) {
  int x = x0;
  for (; x + 3 <= x1; x += 4) {
    ++counts[0][row[x]];
    ++counts[1][row[x + 1]];
    ++counts[2][row[x + 2]];
    ++counts[3][row[x + 3]];
  }
  for (; x <= x1; ++x) ++counts[0][row[x]];
}

// The saturation bits of one row: column x at bit first + x of the mask (no mask: none set).
struct SaturatedRow {
  const MaskWord* words;
  std::size_t first;
};

// Canopy pixels (grey level at most canopyTop) among columns x0..x1 whose red byte is saturated.
// The mask is read 64 columns at a time, the grey levels only where it has a bit set: a block of
// 16 columns whole while it stays within the `readable` bytes from the row start, past that the
// columns of the set bits one by one.
inline std::int32_t CountSaturated(const std::uint8_t* grey, const SaturatedRow& saturated, int x0, int x1,
                                   int canopyTop, std::size_t readable) {
  if (canopyTop < 0 || saturated.words == nullptr) return 0;
  std::int32_t n = 0;
#if defined(ZENORA_PASS_SSE2)
  const __m128i top = _mm_set1_epi8(static_cast<char>(std::min(canopyTop, 255)));
#endif
  for (int x = x0; x <= x1; x += static_cast<int>(kMaskWordBits)) {
    const auto count = static_cast<unsigned>(std::min<int>(x1 - x + 1, kMaskWordBits));
    const std::uint64_t bits = MaskBits(saturated.words, saturated.first + static_cast<std::size_t>(x), count);
    if (bits == 0) continue;
    for (unsigned part = 0; part < count; part += 16) {
      auto set = static_cast<std::uint32_t>((bits >> part) & 0xFFFFu);
      if (set == 0) continue;
      const int at = x + static_cast<int>(part);
#if defined(ZENORA_PASS_SSE2)
      if (static_cast<std::size_t>(at) + 16 <= readable) {
        const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(grey + at));
        const auto canopy = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(g, top), g)));
        n += std::popcount(set & canopy);
        continue;
      }
#endif
      for (; set != 0; set &= set - 1) n += grey[at + std::countr_zero(set)] <= canopyTop;
    }
  }
  return n;
}

template <bool kCount>
inline void ClassifyRun(const std::uint8_t* grey, int x0, int x1, const RingWeights& w, Counts& even, Counts& odd,
                        double& ringGap, double& sectorGap) {
  double rg = ringGap;
  double sg = sectorGap;
  int x = x0;
  for (; x + 1 <= x1; x += 2) {
    const std::uint8_t g0 = grey[x];
    const std::uint8_t g1 = grey[x + 1];
    if constexpr (kCount) {
      ++even[g0];
      ++odd[g1];
    }
    const double w0 = w.weight[g0];
    const double w1 = w.weight[g1];
    rg += w0;
    sg += w0;
    rg += w1;
    sg += w1;
  }
  if (x <= x1) {
    const std::uint8_t g0 = grey[x];
    if constexpr (kCount) ++even[g0];
    const double w0 = w.weight[g0];
    rg += w0;
    sg += w0;
  }
  ringGap = rg;
  sectorGap = sg;
}

// One run of a row: columns a..b of one ring, all in one sector and one 40-degree bin.
struct RowRun {
  int a;
  int b;
  int ring;
  int sector;
  int bin;
};

// The rings of a row split between two lanes by the parity of their index. Each ring's runs stay
// in column order within its lane, so every ring and sector sum receives its terms in the order
// of a plain loop over the row; the two lanes are walked side by side only so that two chains of
// additions advance at once instead of each addition waiting on the one before. Two lanes are
// enough: four (and both sums of a run in one packed addition) measured no faster, since the
// ends of the runs (about 100 000 at 12 MP, each a mispredicted loop exit or two) weigh more
// than the additions themselves; so did skipping the canopy pixels and grouping the gap pixels
// of a run, which trades the additions for a branch per mixed pixel (bench/README.md).
struct RowLanes {
  std::array<std::vector<RowRun>, 2> lane;
};

// What the pixels of one run add to: the sums of its ring and sector, and the ring's counts.
struct RunSums {
  const RingWeights* w;
  double* ringGap;
  double* sectorGap;
  Counts* even;
  Counts* odd;
};

// Pixels xa..xa+m-1 of one run and xb..xb+m-1 of another, of two different rings, a pixel of
// each in turn: the two runs share no sum.
template <bool kCount>
inline void ClassifyPair(const std::uint8_t* grey, int xa, int xb, int m, const RunSums& A, const RunSums& B) {
  const double* wa = A.w->weight.data();
  const double* wb = B.w->weight.data();
  double rgA = *A.ringGap;
  double sgA = *A.sectorGap;
  double rgB = *B.ringGap;
  double sgB = *B.sectorGap;
  const std::uint8_t* ga = grey + xa;
  const std::uint8_t* gb = grey + xb;
  int i = 0;
  for (; i + 2 <= m; i += 2) {
    const std::uint8_t a0 = ga[i];
    const std::uint8_t a1 = ga[i + 1];
    const std::uint8_t b0 = gb[i];
    const std::uint8_t b1 = gb[i + 1];
    if constexpr (kCount) {
      ++(*A.even)[a0];
      ++(*A.odd)[a1];
      ++(*B.even)[b0];
      ++(*B.odd)[b1];
    }
    const double wa0 = wa[a0];
    const double wa1 = wa[a1];
    const double wb0 = wb[b0];
    const double wb1 = wb[b1];
    rgA += wa0;
    sgA += wa0;
    rgB += wb0;
    sgB += wb0;
    rgA += wa1;
    sgA += wa1;
    rgB += wb1;
    sgB += wb1;
  }
  if (i < m) {
    const std::uint8_t a0 = ga[i];
    const std::uint8_t b0 = gb[i];
    if constexpr (kCount) {
      ++(*A.even)[a0];
      ++(*B.even)[b0];
    }
    rgA += wa[a0];
    sgA += wa[a0];
    rgB += wb[b0];
    sgB += wb[b0];
  }
  *A.ringGap = rgA;
  *A.sectorGap = sgA;
  *B.ringGap = rgB;
  *B.sectorGap = sgB;
}

// The classification of one row's lanes into the tables.
template <bool kCount>
class LaneClassifier {
 public:
  LaneClassifier(const std::array<RingWeights, kMaxRings>& weights, int ringCount, PassScratch& scratch,
                 RingAnalysisTables& tables)
      : weights_(weights), scratch_(scratch), tables_(tables) {
    // Canopy levels are those at or below the minimum and below the maximum: a prefix 0..top.
    for (int k = 0; k < ringCount; ++k) {
      int top = -1;
      for (int g = 0; g < kGreyLevelCount; ++g)
        if (weights[static_cast<std::size_t>(k)].kind[static_cast<std::size_t>(g)] == RingWeights::kCanopy) top = g;
      canopyTop_[static_cast<std::size_t>(k)] = top;
    }
  }

  // `readable`: the bytes of the working image from the row start to the end of the image.
  void Row(const std::uint8_t* grey, const SaturatedRow& saturated, std::size_t readable, const RowLanes& lanes) {
    const std::vector<RowRun>& runsA = lanes.lane[0];
    const std::vector<RowRun>& runsB = lanes.lane[1];
    std::size_t ia = 0;
    std::size_t ib = 0;
    int xa = runsA.empty() ? 0 : runsA[0].a;
    int xb = runsB.empty() ? 0 : runsB[0].a;
    while (ia < runsA.size() && ib < runsB.size()) {
      const RowRun& ra = runsA[ia];
      const RowRun& rb = runsB[ib];
      const int m = std::min(ra.b - xa, rb.b - xb) + 1;
      ClassifyPair<kCount>(grey, xa, xb, m, SumsOf(ra), SumsOf(rb));
      xa += m;
      xb += m;
      if (xa > ra.b) {
        Finish(grey, saturated, readable, ra);
        if (++ia < runsA.size()) xa = runsA[ia].a;
      }
      if (xb > rb.b) {
        Finish(grey, saturated, readable, rb);
        if (++ib < runsB.size()) xb = runsB[ib].a;
      }
    }
    Rest(grey, saturated, readable, runsA, ia, xa);
    Rest(grey, saturated, readable, runsB, ib, xb);
  }

 private:
  RunSums SumsOf(const RowRun& run) {
    const auto k = static_cast<std::size_t>(run.ring);
    const auto s = static_cast<std::size_t>(run.sector);
    return {&weights_[k], &tables_.ringGapSum[k], &tables_.sectorGapSum[k][s], &scratch_.ringCounts[k],
            &scratch_.ringCountsOdd[k]};
  }

  // The lane's runs from runs[i] on, of which the columns of runs[i] before x are done.
  void Rest(const std::uint8_t* grey, const SaturatedRow& saturated, std::size_t readable, const std::vector<RowRun>& runs,
            std::size_t i, int x) {
    for (; i < runs.size(); ++i) {
      const RowRun& run = runs[i];
      const RunSums sums = SumsOf(run);
      ClassifyRun<kCount>(grey, x, run.b, *sums.w, *sums.even, *sums.odd, *sums.ringGap, *sums.sectorGap);
      Finish(grey, saturated, readable, run);
      if (i + 1 < runs.size()) x = runs[i + 1].a;
    }
  }

  // What a run adds once all its pixels are classified: integer counts, and the pixel counts,
  // whole numbers far below 2^53 that are exact in any grouping.
  void Finish(const std::uint8_t* grey, const SaturatedRow& saturated, std::size_t readable, const RowRun& run) {
    const auto k = static_cast<std::size_t>(run.ring);
    const auto s = static_cast<std::size_t>(run.sector);
    const double pixels = run.b - run.a + 1;
    tables_.ringPixelCount[k] += pixels;
    tables_.sectorPixelCount[k][s] += pixels;
    tables_.sectorSaturatedCount[k][s] += CountSaturated(grey, saturated, run.a, run.b, canopyTop_[k], readable);
    if (k == 6) {
      for (int x = run.a; x <= run.b; ++x) ++tables_.ring7AzimuthHistogram[grey[x]][static_cast<std::size_t>(run.bin)];
    }
  }

  const std::array<RingWeights, kMaxRings>& weights_;
  PassScratch& scratch_;
  RingAnalysisTables& tables_;
  std::array<int, kMaxRings> canopyTop_{};
};

// The decimated copy of the display window, advanced one image row at a time exactly as the
// per-pixel rules move it: a row counter (raised at the window's first column of every row), a
// column counter (per row), cell index e (per row) and row cell v. The window is clipped to the
// image first, so a disc that runs off the image still has a first and a last window column.
// Cells beyond the 625 x 625 matrices are counted but not stored.
class ViewSampler {
 public:
  ViewSampler(const ViewWindow& window, int width, int height, int ringCount, ViewMatrix& values, ViewMatrix& rings)
      : values_(values), rings_(rings), ringCount_(ringCount), scale_(window.scale) {
    left_ = std::max<std::int64_t>(window.left, 0);
    right_ = std::min<std::int64_t>(window.right, static_cast<std::int64_t>(width) - 1);
    top_ = std::max<std::int64_t>(window.top, 0);
    bottom_ = std::min<std::int64_t>(window.bottom, static_cast<std::int64_t>(height) - 1);
    // A cell is stored when the column counter, raised by one per window pixel, exceeds the scale.
    if (scale_ < 1.0) {
      every_ = 1;
    } else if (scale_ < 4.0e9) {
      every_ = static_cast<std::int64_t>(std::floor(scale_)) + 1;
    } else {
      every_ = 0;  // never
    }
  }

  void Row(int y, const std::uint8_t* grey, int width, const RingSpan* spans, int spanCount) {
    const bool inWindow = left_ <= right_ && y >= top_ && y <= bottom_;
    if (inWindow) ++rowCounter_;
    if (!inWindow || !(static_cast<double>(rowCounter_) > scale_) || every_ == 0) {
      // e stays 0 for the whole row: the last ring pixel of the row marks cell (0, v).
      Mark(0, v_, LastRing(spans, spanCount, 0, width - 1));
      return;
    }
    // The row counter falls back to 0 at the first window column within 1.1 of the right edge.
    const std::int64_t resetColumn = std::max(left_, right_ - 1);
    std::int64_t e = 0;
    std::int64_t lastStored = -1;
    int s = 0;  // span cursor
    for (std::int64_t c = left_ + every_ - 1; c <= resetColumn; c += every_) {
      while (s < spanCount && spans[s].x1 < c) ++s;
      const int ring = (s < spanCount && spans[s].x0 <= c) ? spans[s].ring : -1;
      if (e < kViewCells && v_ < kViewCells) {
        values_[static_cast<int>(e)][v_] = ring >= 0 ? grey[c] : kViewOutsideRings;
        rings_[static_cast<int>(e)][v_] = ring >= 0 ? ring : ringCount_ - 1;
      }
      ++e;
      lastStored = c;
    }
    // Ring pixels after the last stored cell mark the next cell, of this row cell up to the
    // reset column and of the next row cell after it.
    Mark(e, v_, LastRing(spans, spanCount, lastStored + 1, resetColumn));
    Mark(e, v_ + 1, LastRing(spans, spanCount, resetColumn + 1, width - 1));
    rowCounter_ = 0;
    ++v_;
  }

 private:
  static int LastRing(const RingSpan* spans, int count, std::int64_t a, std::int64_t b) {
    if (a > b) return -1;
    for (int i = count - 1; i >= 0; --i)
      if (spans[i].x0 <= b && spans[i].x1 >= a) return spans[i].ring;
    return -1;
  }
  void Mark(std::int64_t e, std::int64_t v, int ring) {
    if (ring >= 0 && e < kViewCells && v < kViewCells) rings_[static_cast<int>(e)][static_cast<int>(v)] = ring;
  }

  ViewMatrix& values_;
  ViewMatrix& rings_;
  int ringCount_;
  double scale_;
  std::int64_t left_, right_, top_, bottom_;
  std::int64_t every_ = 1;
  std::int64_t rowCounter_ = 0;
  int v_ = 0;
};

}  // namespace

RingWeights MakeRingWeights(int minThreshold, int maxThreshold, double gamma) {
  const GreyLevelTable fraction =
      MixedFractionTable(std::clamp(minThreshold, 0, 255), std::clamp(maxThreshold, 0, 255), gamma);
  RingWeights w;
  for (int g = 0; g < kGreyLevelCount; ++g) {
    const auto i = static_cast<std::size_t>(g);
    if (g >= maxThreshold) {
      w.weight[i] = 1.0;
      w.kind[i] = RingWeights::kGap;
    } else if (g > minThreshold) {
      w.weight[i] = std::isfinite(fraction[i]) ? fraction[i] : 0.0;
      w.kind[i] = RingWeights::kMixed;
    } else {
      w.weight[i] = 0.0;
      w.kind[i] = RingWeights::kCanopy;
    }
  }
  return w;
}

void CountRingHistograms(const PassImage& image, const PassGeometry& geometry, PassScratch& scratch,
                         RingHistogram& ringHistogram, const RowTick& tick) {
  const int n = std::clamp(geometry.ringCount, 0, kMaxRings);
  for (int k = 0; k < n; ++k) {
    scratch.ringCounts[static_cast<std::size_t>(k)].fill(0);
    scratch.ringCountsOdd[static_cast<std::size_t>(k)].fill(0);
    for (auto& more : scratch.ringCountsMore[static_cast<std::size_t>(k)]) more.fill(0);
  }
  const RingRowFinder finder(geometry);
  std::array<RingSpan, kMaxRowSpans> spans;
  for (int y = 0; y < image.height; ++y) {
    if (tick) tick();
    if (image.width <= 0) continue;
    const std::uint8_t* row = image.work + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width);
    const int count = finder.Spans(y, image.width, spans);
    for (int i = 0; i < count; ++i) {
      const auto k = static_cast<std::size_t>(spans[static_cast<std::size_t>(i)].ring);
      CountRun(row, spans[static_cast<std::size_t>(i)].x0, spans[static_cast<std::size_t>(i)].x1,
               scratch.ringCounts[k], scratch.ringCountsOdd[k], scratch.ringCountsMore[k][0], scratch.ringCountsMore[k][1]);
    }
  }
  for (int k = 0; k < n; ++k) {
    const auto ki = static_cast<std::size_t>(k);
    for (int g = 0; g < kGreyLevelCount; ++g) {
      const auto gi = static_cast<std::size_t>(g);
      scratch.ringCounts[ki][gi] += scratch.ringCountsOdd[ki][gi] + scratch.ringCountsMore[ki][0][gi] +
                                    scratch.ringCountsMore[ki][1][gi];
      scratch.ringCountsOdd[ki][gi] = 0;
      ringHistogram[gi][ki] = static_cast<float>(scratch.ringCounts[ki][gi]);
    }
  }
}

void ClassifyPixels(const ClassifyRequest& request, PassScratch& scratch, RingAnalysisTables& tables,
                    ViewMatrix& viewValues, ViewMatrix& viewRing, const RowTick& tick) {
  const PassImage& image = request.image;
  const int n = std::clamp(request.geometry.ringCount, 0, kMaxRings);
  std::array<RingWeights, kMaxRings> weights;
  for (int k = 0; k < n; ++k)
    weights[static_cast<std::size_t>(k)] = MakeRingWeights(request.minThreshold[static_cast<std::size_t>(k)],
                                                           request.maxThreshold[static_cast<std::size_t>(k)], request.gamma);
  const bool count = !request.ringCountsReady;
  if (count) {
    for (int k = 0; k < n; ++k) scratch.ringCounts[static_cast<std::size_t>(k)].fill(0);
  }
  for (int k = 0; k < n; ++k) scratch.ringCountsOdd[static_cast<std::size_t>(k)].fill(0);
  for (auto& c : scratch.outsideCounts) c.fill(0);

  const bool outside = request.countImageHistogram;
  const RingRowFinder finder(request.geometry);
  AzimuthSplitter splitter(request.geometry.centreX, request.geometry.sectorWidth);
  ViewSampler view(request.window, image.width, image.height, n, viewValues, viewRing);
  std::array<RingSpan, kMaxRowSpans> spans;
  RowLanes lanes;
  LaneClassifier<true> countingClassifier(weights, n, scratch, tables);
  LaneClassifier<false> classifier(weights, n, scratch, tables);

  for (int y = 0; y < image.height; ++y) {
    if (tick) tick();
    if (image.width <= 0) continue;
    const std::size_t offset = static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width);
    const std::uint8_t* grey = image.work + offset;
    const SaturatedRow saturated{image.saturated, offset};
    const int spanCount = finder.Spans(y, image.width, spans);
    splitter.BeginRow(static_cast<std::int64_t>(y) - request.geometry.centreY);

    int next = 0;  // first column not yet counted
    for (std::vector<RowRun>& lane : lanes.lane) lane.clear();
    for (int i = 0; i < spanCount; ++i) {
      const RingSpan span = spans[static_cast<std::size_t>(i)];
      if (span.x0 > next && outside) CountOutside(grey, next, span.x0 - 1, scratch.outsideCounts);
      next = span.x1 + 1;
      std::vector<RowRun>& lane = lanes.lane[static_cast<std::size_t>(span.ring & 1)];
      splitter.Split(span.x0, span.x1, [&](int a, int b, int sector, int bin) {
        lane.push_back({a, b, span.ring, sector >= kMaxSectors ? 0 : sector, bin});
      });
    }
    const std::size_t readable = static_cast<std::size_t>(image.height - y) * static_cast<std::size_t>(image.width);
    if (count) {
      countingClassifier.Row(grey, saturated, readable, lanes);
    } else {
      classifier.Row(grey, saturated, readable, lanes);
    }
    if (next < image.width && outside) CountOutside(grey, next, image.width - 1, scratch.outsideCounts);
    if (request.fillView) view.Row(y, grey, image.width, spans.data(), spanCount);
  }

  for (int g = 0; g < kGreyLevelCount; ++g) {
    const auto gi = static_cast<std::size_t>(g);
    std::uint64_t total = 0;
    for (const auto& c : scratch.outsideCounts) total += c[gi];
    for (int k = 0; k < n; ++k) {
      const auto ki = static_cast<std::size_t>(k);
      if (count) {
        scratch.ringCounts[ki][gi] += scratch.ringCountsOdd[ki][gi];
        scratch.ringCountsOdd[ki][gi] = 0;
      }
      total += scratch.ringCounts[ki][gi];
      tables.ringHistogram[gi][ki] = static_cast<float>(scratch.ringCounts[ki][gi]);
    }
    tables.imageHistogram[gi] = outside ? static_cast<float>(total) : 0.0f;
  }
}

}  // namespace zenora
