/*
 * Carries a confirmed Batch Settings dialog through to a finished run and shows the outcome in the
 * main dialog. Values make a round trip: from the dialog into the form fields, from there into the
 * edits as rounded text, back into the fields, and then into the run's settings. The thresholds
 * and the listing pattern travel in the session instead. The order in RunConfirmedBatch matters,
 * since later steps read what earlier ones left behind.
 */
#include "zenora/app/batch_steps.h"

#include "platform/core/cformat.h"
#include "platform/core/filesystem.h"
#include "zenora/app/control_ids.h"
#include "zenora/app/results_list.h"

namespace zenora {
namespace {

// The confirmed settings into the main dialog's fields and the session.
void TakeBatchSettings(FormFields& f, CPhotoSession& session, const CBatchSettingsDlg& d) {
  f.pixels180 = d.pixels180;
  f.gamma = d.gamma;
  f.centreX = d.centreX;
  f.centreY = d.centreY;
  f.fromAngle = d.fromAngle;
  f.toAngle = d.toAngle;
  f.stepDeg = d.stepDeg;
  // A negative interval typed into the dialog stays out of the unsigned field: the form's range
  // check then refuses the 0 it shows, as it refuses any interval below 14.
  f.markerInterval = d.markerInterval > 0 ? static_cast<unsigned>(d.markerInterval) : 0u;
  session.SetBatchFile(d.filePath, PatternOfFileType(d.fileType));
  // The one pair goes to every ring slot up to kMaxRings, not just to the ringCount in use.
  for (int k = 0; k < kMaxRings; ++k) session.SetRingThresholds(k, d.minThreshold, d.maxThreshold);
}

// The run works with the gamma to one decimal, as shown and read back; shown without a decimal
// zero, as the gamma edit shows a typed "1" (the same value read back, so the same run).
std::string BatchGammaText(double gamma) {
  std::string text = platform::Format("%3.1f", gamma);
  // 1.84 gives "1.8" and stays; 1.0 gives "1.0" and is cut to "1". The length test keeps size() -
  // 2 from wrapping below zero.
  if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
  return text;
}

void ShowBatchSettings(platform::Ui& ui, const FormFields& f) {
  using platform::Format;
  ui.SetText(ids::kPixels180, Format("%d", f.pixels180));
  ui.SetText(ids::kCentreX, Format("%d", f.centreX));
  ui.SetText(ids::kCentreY, Format("%d", f.centreY));
  ui.SetText(ids::kMarkerInterval, Format("%d", static_cast<int>(f.markerInterval)));
  ui.SetText(ids::kFromAngle, Format("%4.0f", static_cast<double>(f.fromAngle)));
  ui.SetText(ids::kToAngle, Format("%4.0f", static_cast<double>(f.toAngle)));
  ui.SetText(ids::kStep, Format("%3.0f", f.stepDeg));
  ui.SetText(ids::kGamma, BatchGammaText(f.gamma));
}

// Called after ReadForm, so it copies the rounded values. Ring count, ring list, gamma gap and
// colour channels have no field in the batch dialog and come from the main form as it stands.
BatchSettings BatchSettingsOf(const FormFields& f) {
  BatchSettings s;
  s.pixels180 = f.pixels180;
  s.centreX = f.centreX;
  s.centreY = f.centreY;
  s.ringCount = f.ringCount;
  s.ringList = f.ringList;
  s.gamma = f.gamma;
  s.fromAngle = f.fromAngle;
  s.toAngle = f.toAngle;
  s.stepDeg = f.stepDeg;
  s.markerInterval = f.markerInterval;
  s.gammaGap = f.gammaGap;
  s.useRed = f.useRed;
  s.useGreen = f.useGreen;
  s.useBlue = f.useBlue;
  return s;
}

}  // namespace

void FillBatchSettings(CBatchSettingsDlg& d, const FormFields& f, const CPhotoSession& session) {
  d.filePath = session.BatchFilePath();
  d.pixels180 = f.pixels180;
  d.centreX = f.centreX;
  d.centreY = f.centreY;
  d.fromAngle = f.fromAngle;
  d.toAngle = f.toAngle;
  d.markerInterval = static_cast<int>(f.markerInterval);
  d.stepDeg = static_cast<float>(f.stepDeg);
  // Narrowing turns 2.2 into about 2.20000005, which BatchGammaText rounds back to "2.2".
  d.gamma = static_cast<float>(f.gamma);
  d.minThreshold = 0;
  d.maxThreshold = 0;
  d.fileType = FileTypeOfPattern(session.BatchFileType());
}

BatchSummary RunConfirmedBatch(platform::Ui& ui, FormFields& fields, CPhotoSession& session,
                               const CBatchSettingsDlg* confirmed, const BatchRunOptions& options,
                               BatchResult* images) {
  session.BeginBatch();
  // A lambda, so that a cancel, a failed write or an empty listing can return early and still
  // reach FinishBatch below.
  const auto run = [&] {
    if (!confirmed) return;
    std::string error;
    // Written before any setting is taken over, so a failure leaves the form fields and the ring
    // thresholds as they were.
    if (!WriteBatchFile(confirmed->filePath, confirmed->Values(), &error, confirmed->folder)) {
      // Created but not written (a full disk): the writer's reason; no image is processed either way.
      ui.MessageBox(error.empty() ? platform::Format("Cannot Save batch File %s", confirmed->filePath.c_str()) : error);
      if (images) images->writeError = error;
      return;
    }
    TakeBatchSettings(fields, session, *confirmed);
    SetFormCheck(ui, ids::kForceThresholds, fields.forceThresholds, true);
    session.OpenBatchHistogram();
    ShowBatchSettings(ui, fields);
    ui.RepaintNow();
    // Replaces the fields by what the edits show: a step of 7.4 was written as 7, so the run uses
    // 7. Without this the run would work with figures the form does not show.
    ReadForm(ui, fields);
    ui.RepaintNow();

    const std::string pattern = session.BatchFileType();
    BatchInput input;
    // The pattern carries no folder, so the working directory is listed and the caller must have
    // set it; confirmed->folder goes into the batch file and selects nothing here.
    input.files = platform::ListDirectory(pattern);
    if (input.files.empty()) {
      ui.MessageBox(platform::Format("No %s Images in directory!", pattern.c_str()));
      return;
    }
    input.settings = BatchSettingsOf(fields);
    input.jobs = options.jobs;
    input.viewWidth = options.viewWidth;
    input.viewHeight = options.viewHeight;
    input.afterImage = options.afterImage;
    input.bootstrap = options.bootstrap;
    input.decodeDiscOnly = options.decodeDiscOnly;
    BatchResult result = session.RunBatch(input);
    if (images) *images = std::move(result);
  };
  run();
  return session.FinishBatch();
}

void ShowBatchImageLoaded(platform::Ui& ui, FormFields& f, const BatchImageOutcome& image) {
  f.imageWidth = image.imageWidth;
  f.imageHeight = image.imageHeight;
  ui.SetText(ids::kImageWidth, platform::Format("%d", f.imageWidth));
  ui.SetText(ids::kImageHeight, platform::Format("%d", f.imageHeight));
  ui.SetText(ids::kPixels180, platform::Format("%d", f.pixels180));
  // An image 1200 rows high gives the range 0 to 1200, so one step stands for one row.
  ui.ProgressSetRange(ids::kProgress, 0, f.imageHeight);
  ui.ProgressSetStep(ids::kProgress, 1);
  ui.ProgressSetPos(ids::kProgress, 0);
}

void ShowBatchImageResults(platform::Ui& ui, const CPhotoSession& session, const BatchImageOutcome& image) {
  if (!image.resultsWritten) return;
  UpdateResultsList(ui, ids::kResultsList, image.results, session.MinThresholds(), session.MaxThresholds());
}

void InsertBatchSummary(platform::Ui& ui, const BatchSummary& summary) {
  ui.ListInsert(ids::kResultsList, 1, summary.text);
}

}  // namespace zenora
