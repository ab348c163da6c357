// Bootstrap in the window: the box and its resamples beside the commands, and the intervals that
// Process and Process Segments show below them when it is ticked (as --bootstrap N prints them).
#include "ombralwin/app/command_bootstrap.h"
#include "ombralwin/app/control_ids.h"
#include "ombralwin/app/ombralwin_dlg.h"
#include "platform/ui/data_exchange.h"

namespace ombral {

bool COmbralWinDlg::ReadBootstrap(std::optional<BootstrapRequest>& request) {
  platform::DataExchange dx(ui(), true);
  dx.Check(ids::kBootstrap, bootstrapTicked_);
  // The resamples are read only for a resampling: an unticked box never stops a run.
  if (!bootstrapTicked_) {
    request.reset();
    return true;
  }
  dx.Int(ids::kResamples, resamples_, 1, kMaxResamples);
  if (!dx.Ok()) return false;
  BootstrapOptions options;
  options.resamples = resamples_;
  request = MakeBootstrapRequest(options);
  return true;
}

void COmbralWinDlg::WriteBootstrap() {
  platform::DataExchange dx(ui(), false);
  dx.Check(ids::kBootstrap, bootstrapTicked_);
  dx.Int(ids::kResamples, resamples_);
}

void COmbralWinDlg::ShowIntervals(const std::optional<BootstrapResults>& intervals, bool tooFewSegments) {
  platform::Ui& u = ui();
  const int labels[] = {ids::kGapFractionInterval, ids::kOmegaInterval, ids::kPaieInterval, ids::kLaiInterval};
  for (int id : labels) u.SetText(id, "");
  if (tooFewSegments) {
    u.SetText(ids::kGapFractionInterval, "Bootstrap needs two or more segments");
    return;
  }
  if (!intervals) return;
  u.SetText(ids::kGapFractionInterval, IntervalLabel("Gap fraction", *intervals, intervals->gapFraction));
  u.SetText(ids::kOmegaInterval, IntervalLabel("OMEGAe", *intervals, intervals->omegaE));
  if (!intervals->leafArea) return;  // the labels of PAIe and LAI stay blank too
  u.SetText(ids::kPaieInterval, IntervalLabel("PAIe", *intervals, intervals->paie));
  u.SetText(ids::kLaiInterval, IntervalLabel("LAI", *intervals, intervals->lai));
}

}  // namespace ombral
