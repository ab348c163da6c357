/*
 * Resets the pass results in separate steps. The two clears for histograms and ring sums leave the
 * batch sums alone, so these can grow from image to image until ClearBatchSums.
 */
#include "zenora/session/pass_output.h"

namespace zenora {

void CPassOutput::ClearHistogramsAndViews() {
  tables_->ring7AzimuthHistogram = {};
  tables_->ringHistogram = {};
  viewValues_.Clear();
  viewRing_.Clear();
}

// Rings from ringCount up keep their earlier sums.
void CPassOutput::ClearRingSums(int ringCount) {
  RingAnalysisTables& t = *tables_;
  for (int k = 0; k < ringCount; ++k) {
    const auto ki = static_cast<std::size_t>(k);
    t.ringGapSum[ki] = 0;
    t.ringPixelCount[ki] = 0;
    t.sectorGapSum[ki].fill(0);
    t.sectorPixelCount[ki].fill(0);
    t.sectorSaturatedCount[ki].fill(0);
  }
  t.imageHistogram = {};
}

void CPassOutput::ClearBatchSums() {
  tables_->batchLxSum = 0;
  tables_->batchLxCorrectedSum = 0;
  tables_->batchImageCount = 0;
  tables_->batchLxCount = 0;
  tables_->batchLxCorrectedCount = 0;
}

}  // namespace zenora
