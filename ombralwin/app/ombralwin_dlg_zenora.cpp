// Zenora mode: the mode switch, Process Segments and Input File on a photo series.
#include "ombralwin/app/control_ids.h"
#include "ombralwin/app/ombralwin_dlg.h"
#include "ombralwin/multiangle/multiangle_host.h"
#include "ombralwin/multiangle/process_segments.h"
#include "ombralwin/multiangle/series_walk.h"
#include "ombralwin/multiangle/zenora_mode.h"
#include "platform/core/cformat.h"

namespace ombral {
namespace {

// The dialog as the multi-angle runs see it.
class DialogMultiAngleHost : public MultiAngleHost {
 public:
  explicit DialogMultiAngleHost(COmbralWinDlg& dialog) : d_(dialog) {}
  platform::Ui& ui() override { return d_.ui(); }
  const platform::Clock& clock() const override { return d_.clock(); }
  TransectDataSet& data() override { return d_.data; }
  SiteSettings& site() override { return d_.site; }
  AnalysisSettings& settings() override { return d_.settings; }
  AnalysisResults& results() override { return d_.results; }
  int& currentAngle() override { return d_.currentAngle; }
  ProcessOutcome Process() override {
    d_.OnProcess();
    return d_.results.outcome;
  }
  void ReadTransectFile(int existingReadings, int existingSegments) override {
    d_.ReadTransectFile(existingReadings, existingSegments);
  }
  int CollectChosenSegments() override { return d_.CollectChosenSegments(); }

 private:
  COmbralWinDlg& d_;
};

constexpr int kRadiosOffInZenoraMode[] = {ids::kSummerTime, ids::kReferenceTime};

}  // namespace

void COmbralWinDlg::OnZenoraMode() {
  platform::Ui& u = ui();
  settings.zenoraMode = settings.zenoraMode ? 0 : 1;
  if (settings.zenoraMode) {
    settings.wLoop = 1;
    u.SetCheck(ids::kWLoop, true);
    settings.ppfdAbove = kZenoraPpfdAbove;
    u.SetText(ids::kPpfdAbove, platform::Format(kZenoraPpfdFormat, settings.ppfdAbove));
    u.RepaintNow(ids::kPpfdAbove);
    u.SetText(ids::kPpfdMinimum, platform::Format(kZenoraPpfdFormat, settings.ppfdMinimum));
    u.RepaintNow(ids::kPpfdMinimum);
    settings.forceAbove = 1;
    settings.forceMinimum = 1;
    for (int id : {ids::kForceAbove, ids::kForceMinimum, ids::kForceZenith}) u.SetCheck(id, true);
    u.Enable(ids::kTime, false);
    for (const ModeCaption& c : kZenoraModeCaptions) u.SetText(c.id, c.zenora);
    OnForcedZenithAngle();  // in Zenora mode: the angle is forced, the site controls disabled
    for (int id : kRadiosOffInZenoraMode) u.Enable(id, false);
  } else {
    // The flags follow the boxes at the next read back.
    for (int id : {ids::kForceZenith, ids::kWLoop, ids::kForceAbove, ids::kForceMinimum}) u.SetCheck(id, false);
    u.Enable(ids::kTime, true);
    for (int id : kRadiosOffInZenoraMode) u.Enable(id, true);
    for (const ModeCaption& c : kZenoraModeCaptions) u.SetText(c.id, c.transect);
    OnForcedZenithAngle();
  }
}

void COmbralWinDlg::OnProcessSegments() {
  DialogMultiAngleHost host(*this);
  RunProcessSegments(host);
}

void COmbralWinDlg::OnInputFileZenora() {
  currentAngle = 0;
  std::optional<platform::FileChoice> choice = ui().OpenFileDialog(kZenoraInputFilter, "");
  if (!choice) return;
  DialogMultiAngleHost host(*this);
  RunSeries(host, *choice);
}

}  // namespace ombral
