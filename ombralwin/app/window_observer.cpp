/*
 * Turns the reports of a run into calls on the main dialog's controls. Numbers and paths that a
 * run settles go through ShowField, which sets the text and repaints at once; the W loop box and
 * the result labels other than the width estimate get no forced repaint. The observer keeps only a
 * reference to the Ui, which must outlive it.
 */
#include "ombralwin/app/window_observer.h"

#include "ombralwin/analysis/gap_tables.h"
#include "ombralwin/analysis/process_run.h"
#include "ombralwin/app/cannot_process_dlg.h"
#include "ombralwin/app/main_form.h"
#include "ombralwin/multiangle/series_walk.h"
#include "ombralwin/transect/transect_reader.h"
#include "platform/core/cformat.h"

namespace ombral {

// Range, step and position are set before advancing: for 8 segments AnalyseAngle sets 0 to 9, step
// 1, position 0, and its loop then advances once per segment, chosen or not.
void CWindowObserver::ProgressRange(int low, int high) { ui_.ProgressSetRange(ids::kProgress, low, high); }
void CWindowObserver::ProgressStep(int step) { ui_.ProgressSetStep(ids::kProgress, step); }
void CWindowObserver::ProgressPosition(int position) { ui_.ProgressSetPos(ids::kProgress, position); }
void CWindowObserver::ProgressAdvance() { ui_.ProgressStepIt(ids::kProgress); }

void CWindowObserver::Warning(const std::string& text) { ui_.MessageBox(text); }

void CWindowObserver::CannotProcess(const std::string& missing) {
  CCannotProcessDlg dialog(missing);
  ui_.RunModal(dialog);
}

bool CWindowObserver::Question(const std::string& text, const std::string& caption) {
  return ui_.YesNoBox(text, caption);
}

void CWindowObserver::Result(ResultText which, const std::string& text) {
  const int id = ResultLabelId(which);
  ui_.SetText(id, text);
  // The W(P) estimate is shown while the run goes on.
  if (which == ResultText::WidthEstimate) ui_.RepaintNow(id);
}

void CWindowObserver::TransectRead(const TransectDataSet& data, const TransectReadTexts& texts) {
  ui_.Enable(ids::kSegmentList, true);
  // An undated transect leaves both labels as they were.
  if (texts.dated) {
    ui_.SetText(ids::kDateLabel, texts.date);
    ui_.SetText(ids::kTimeSpanLabel, texts.timeSpan);
  }
  ui_.SetText(ids::kCountsLabel, texts.counts);
  // Refreshed before the flaw check, so the boxes already match the new data when a message
  // appears.
  RefreshSegmentBoxes(ui_, data);
  // The data set stays what the reader made of the file: the user is told, nothing is refused.
  if (auto flaw = TransectFlawText(texts.flaws)) ShowReadFlaw(data.sourcePaths.empty() ? "" : data.sourcePaths.back(), *flaw);
}

// The path is the last of the source paths, or empty when the data set lists none.
void CWindowObserver::ShowReadFlaw(const std::string& path, const std::string& flaw) {
  ui_.MessageBox(path + ": " + flaw);
}

void CWindowObserver::ShowField(int id, const std::string& text) {
  ui_.SetText(id, text);
  // Must follow SetText, or the old text would be drawn.
  ui_.RepaintNow(id);
}

void CWindowObserver::MarkerSpacingSet(double spacing) {
  ShowField(ids::kMarkerSpacing, platform::Format(kMarkerSpacingFormat, spacing));
}
void CWindowObserver::PpfdAboveShown(double ppfdAbove) {
  ShowField(ids::kPpfdAbove, platform::Format(kPpfdAboveFieldFormat, ppfdAbove));
}
void CWindowObserver::ElementWidthEstimated(double width) {
  ShowField(ids::kElementWidth, platform::Format(kEstimatedWidthFormat, width));
}
// AnalyseAngle switches this on for the whole circle and off for each segment run.
void CWindowObserver::WLoopSet(bool on) { ui_.SetCheck(ids::kWLoop, on); }
void CWindowObserver::ReportPathSet(const std::string& path) { ShowField(ids::kOutputPath, path); }
void CWindowObserver::InputPathSet(const std::string& path) { ShowField(ids::kInputPath, path); }
void CWindowObserver::ViewAngleSet(int angle) {
  ShowField(ids::kForcedZenithAngle, platform::Format(kViewAngleFormat, angle));
}

}  // namespace ombral
