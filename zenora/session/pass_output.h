// What the last analysis pass left for the views, the charts, the results and the batch summary:
// the ring tables (histograms, ring and sector sums, the running batch sums), the decimated view
// buffers and their scale, and how far the pass went. The pass's scratch memory is kept here too,
// from one pass to the next.
#pragma once
#include <memory>

#include "zenora/analysis/ring_pass.h"
#include "zenora/analysis/ring_tables.h"

namespace zenora {

class CPassOutput {
 public:
  RingAnalysisTables& Tables() { return *tables_; }
  const RingAnalysisTables& Tables() const { return *tables_; }
  PassScratch& Scratch() { return scratch_; }
  ViewMatrix& ViewValues() { return viewValues_; }  // [column cell][row cell]
  ViewMatrix& ViewRings() { return viewRing_; }
  const ViewMatrix& ViewValues() const { return viewValues_; }
  const ViewMatrix& ViewRings() const { return viewRing_; }

  // The start of a pass: the histograms the pass fills and both view buffers cleared.
  void ClearHistogramsAndViews();
  // The ring and sector sums of rings 0..ringCount-1 and the image histogram cleared.
  void ClearRingSums(int ringCount);
  // The four running sums of the batch summary cleared (a batch starts).
  void ClearBatchSums();

  double viewScale = 0.0;       // image pixels per view cell
  bool imageProcessed = false;  // a pass got past the size check
  bool classified = false;
  bool resultsWritten = false;  // the last pass wrote its results file

 private:
  std::unique_ptr<RingAnalysisTables> tables_ = std::make_unique<RingAnalysisTables>();
  PassScratch scratch_;
  ViewMatrix viewValues_;
  ViewMatrix viewRing_;
};

}  // namespace zenora
