// Thresholds read back from a results file: offered after a pick when the image already has
// one, and imported from any results file with "Import Thresholds ".
#include "platform/core/text_file.h"
#include "zenora/analysis/thresholds_import.h"
#include "zenora/app/control_ids.h"
#include "zenora/app/zenora_dlg.h"

namespace zenora {

void CZenoraDlg::OfferPreviousThresholds() {
  platform::TextReader reader;
  if (!reader.Open(resultsPath)) return;  // no previous results for this image
  if (!ui().YesNoBox("An output file already exist, use thresholds from previous run?", "Dialog")) return;
  ReadThresholdBlocks(reader, ringCount, minThreshold, maxThreshold, [this] {
    UpdateData(false);
    ui().RepaintNow();
  });
  // Yes keeps the dialog's thresholds for this pass even when the file holds no block.
  forceThresholds = true;
}

void CZenoraDlg::OnImportThresholds() {
  auto choice = ui().OpenFileDialog("Output File (*.txt)|*.txt|All Files (*.*)|*.*||", "");
  if (!choice) return;
  platform::TextReader reader;
  if (!reader.Open(choice->path)) {
    ui().MessageBox("Cannot Open File");
    return;
  }
  // Always ten pairs, whatever the ring count: a file of fewer rings runs on into its histogram.
  ReadThresholdBlocks(reader, kMaxRings, minThreshold, maxThreshold, [this] {
    UpdateData(false);
    ui().RepaintNow();
  });
}

}  // namespace zenora
