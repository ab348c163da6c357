/*
 * Connects the controls of the main window to the photo session. User actions arrive in OnNotify,
 * which flips a field in fields_ or passes the event to a handler. UpdateData moves values between
 * fields_ and the controls, in the direction its argument gives. In the other direction the
 * session speaks through Reports, which turns progress, warnings, questions and finished passes
 * into calls on the dialog's Ui. OnInitDialog has to run before the handlers, since it stores the
 * Ui and sets the start values.
 */
#include "zenora/app/zenora_dlg.h"

#include "platform/core/cformat.h"
#include "platform/core/system_info.h"
#include "zenora/app/about_dlg.h"
#include "zenora/app/control_ids.h"

namespace zenora {

// The session receives reports_ here and keeps the dialog informed through it; both switches are
// set before any photo is handled.
CZenoraDlg::CZenoraDlg(const platform::Clock& clock) : session_(clock, reports_) {
  session_.FillViews(true);
  session_.CountImageHistogram(true);
}

const platform::DialogTemplate& CZenoraDlg::Template() const { return ZenoraDialogTemplate(); }

// ---- the session's reports ---------------------------------------------------------------

void CZenoraDlg::Reports::ProgressStart(int first, int last, int step) {
  // The position is set after the range, so the bar starts at first and not where an earlier run
  // left it.
  platform::Ui& u = dialog_.ui();
  u.ProgressSetRange(ids::kProgress, first, last);
  u.ProgressSetStep(ids::kProgress, step);
  u.ProgressSetPos(ids::kProgress, first);
}

void CZenoraDlg::Reports::ProgressAdvance() { dialog_.ui().ProgressStepIt(ids::kProgress); }

// Goes to 0, not to the first value given to ProgressStart.
void CZenoraDlg::Reports::ProgressReset() { dialog_.ui().ProgressSetPos(ids::kProgress, 0); }

void CZenoraDlg::Reports::Warning(const std::string& text) { dialog_.ui().MessageBox(text); }

bool CZenoraDlg::Reports::ReusePreviousThresholds() {
  return dialog_.ui().YesNoBox(kPreviousThresholdsQuestion, kPreviousThresholdsCaption);
}

// Thresholds read from a results file: every field shown again, and the views repainted.
void CZenoraDlg::Reports::ThresholdsRead() {
  // The argument false means from fields_ to the controls; true would read the controls and lose
  // what is to be shown.
  dialog_.UpdateData(false);
  dialog_.ui().RepaintNow();
}

// A pass always ends on the histogram chart.
void CZenoraDlg::Reports::ViewsUpdated() {
  // chartMode_ and the three radio buttons are changed together, so the marked button and the
  // stored mode agree. FollowFrame comes before the repaint, so that the repaint already shows the
  // photograph with its new fit.
  platform::Ui& u = dialog_.ui();
  dialog_.chartMode_ = ChartKind::Histogram;
  u.SetCheck(ids::kChartHistogram, true);
  u.SetCheck(ids::kChartGapFraction, false);
  u.SetCheck(ids::kChartThresholds, false);
  dialog_.FollowFrame();  // a photograph of another size is fitted
  u.RepaintNow();
}

// ---- start-up, field exchange, dispatch ---------------------------------------------------

void CZenoraDlg::OnInitDialog(platform::Ui& ui) {
  ui_ = &ui;
  // The last camera record from the settings file, then every control at its start value.
  const std::vector<std::string> notes = session_.LoadSettings();
  // Starts from the defaults of FormFields, and the ring selected for the threshold settings
  // starts at the ring count, that is, at the last ring.
  fields_ = FormFields{};
  selectedRing_ = fields_.ringCount;
  chartMode_ = ChartKind::Histogram;
  ShowStartState(ui, fields_);
  ui.SetText(ids::kResamples, platform::Format("%d", resamples_));
  ApplyRecordedLens();
  // The About item (the toolkit supplies its icon).
  ui.AppendSystemMenuItem("&About Zenora...", ids::kSysAbout);
  // The notes from loading the settings wait until the controls are filled, since a message box
  // holds up the code that follows it.
  for (const std::string& note : notes) ui.MessageBox(note);
}

// With true the controls are read into fields_, and the result tells whether ReadForm accepted
// them. With false the controls are written from fields_, which can't be refused.
bool CZenoraDlg::UpdateData(bool saveAndValidate) {
  if (saveAndValidate) return ReadForm(ui(), fields_);
  ShowForm(ui(), fields_);
  return true;
}

// Sorts by kind of event first and by control second; a pair that matches nothing is ignored.
// Edits other than gamma have no branch here, so their text reaches fields_ only when the form is
// read through UpdateData.
void CZenoraDlg::OnNotify(int id, platform::Notify what) {
  using platform::Notify;
  // The toggles flip their field without asking the control for its state. Field and check box
  // must therefore start out equal, and code that changes one has to change the other.
  if (what == Notify::Clicked) {
    switch (id) {
      case ids::kBrowseInput: return OnBrowseInput();
      case ids::kBrowseOutput: return OnBrowseOutput();
      case ids::kProcess: return OnProcess();
      case ids::kImportThresholds: return OnImportThresholds();
      case ids::kOmbral: return OnOmbral();
      case ids::kBatch: return OnBatch();
      case ids::kFindCircle: return OnFindCircle();
      case ids::kLight: return OnLight();
      case ids::kRingUp: return OnRingUp();
      case ids::kRingDown: return OnRingDown();
      case ids::kApply: return OnApply();
      case ids::kChartHistogram:
      case ids::kChartGapFraction:
      case ids::kChartThresholds: return OnChartMode(id);
      // Plain toggles: the field only.
      case ids::kForceThresholds: fields_.forceThresholds = !fields_.forceThresholds; return;
      case ids::kGammaGap: fields_.gammaGap = !fields_.gammaGap; return;
      case ids::kUseLastCamera: fields_.useLastCamera = !fields_.useLastCamera; return;
      case ids::kUseRed: fields_.useRed = !fields_.useRed; return;
      case ids::kUseGreen: fields_.useGreen = !fields_.useGreen; return;
      case ids::kUseBlue: fields_.useBlue = !fields_.useBlue; return;
      // Kept by the session: its passes then name the rings the frame left without pixels.
      case ids::kFullFrame: session_.SetFullFrame(!session_.FullFrame()); return;
      // Display toggles.
      case ids::kGapsColourCoded:
        // Affects only how the result is drawn, so a repaint is enough and no new pass is started.
        fields_.gapsColourCoded = !fields_.gapsColourCoded;
        ui().RepaintNow();
        return;
      case ids::kHistogramLog:
        fields_.histogramLog = !fields_.histogramLog;
        ui().RepaintNow();
        return;
      case ids::kSpecialMode:
        fields_.specialMode = !fields_.specialMode;
        // The mark is set from the field, unlike the two display toggles above, so the control
        // follows the stored value.
        ui().SetCheck(ids::kSpecialMode, fields_.specialMode);
        ui().RepaintNow();
        return;
      case ids::kFullResolution: return OnFullResolution();
      // The four zoom buttons share one handler, which tells them apart by id.
      case ids::kZoomFit:
      case ids::kZoomActual:
      case ids::kZoomOut:
      case ids::kZoomIn: return OnZoomButton(id);
      default: return;
    }
  }
  if (what == Notify::EditChanged && id == ids::kGamma) return OnGammaChanged();
  if (what == Notify::SliderReleased) {
    switch (id) {
      case ids::kMinSlider: return OnMinSliderReleased();
      case ids::kMaxSlider: return OnMaxSliderReleased();
      default: return;
    }
  }
  // Both offset scroll bars lead to one handler, and the id says which axis moved.
  if (what == Notify::Scrolled && (id == ids::kViewOffsetX || id == ids::kViewOffsetY)) return OnViewScrolled(id);
  if (id == ids::kCamera && what == Notify::SelectionChanged) return OnCameraSelected();
  if (id == ids::kLens && what == Notify::SelectionChanged) return OnLensSelected();
  if (id == ids::kCamera && what == Notify::ComboTextChanged) return OnCameraTextChanged();
}

// Validates the form as it reads it and returns whether it was accepted, so a refused field is
// reported to the caller as false.
bool CZenoraDlg::OnOK() { return UpdateData(true); }

void CZenoraDlg::OnSysCommand(int command) {
  // Windows uses the low four bits of a system command itself, so the item added as 16 may arrive
  // as any value from 16 to 31; they differ only in those bits.
  if (command >= ids::kSysAbout && command <= ids::kSysLast) OnAbout();
}

void CZenoraDlg::OnAbout() {
  // Memory and disk space are read anew each time the box is opened.
  CAboutDlg about(platform::TotalMemoryKb(), platform::FreeDiskSpace());
  ui().RunModal(about);
}

void CZenoraDlg::OnBrowseOutput() {
  auto choice = ui().SaveFileDialog("Text File (*.txt)|*.txt|All Files (*.*)|*.*||", fields_.resultsPath);
  // A cancelled dialog leaves both the stored path and the text in the field as they were.
  if (!choice) return;
  fields_.resultsPath = choice->path;
  ui().SetText(ids::kResultsPath, fields_.resultsPath);
}

// The gamma edit re-reads every field as it changes, then repaints.
void CZenoraDlg::OnGammaChanged() {
  UpdateData(true);
  ui().RepaintNow();
}

// The radio buttons are written back from chartMode_ after every click. A click on the gap
// fraction chart before a photo is classified leaves the mode alone, and the mark returns to the
// current chart. Once classified, an id that is neither gap fraction nor thresholds selects the
// histogram.
void CZenoraDlg::OnChartMode(int radioId) {
  // Before any analysis there is no chart to switch; the radios keep showing the current mode.
  const bool classified = session_.Classified();
  if (classified) {
    chartMode_ = radioId == ids::kChartGapFraction ? ChartKind::GapFraction
                 : radioId == ids::kChartThresholds ? ChartKind::Thresholds
                                                    : ChartKind::Histogram;
  }
  ui().SetCheck(ids::kChartHistogram, chartMode_ == ChartKind::Histogram);
  ui().SetCheck(ids::kChartGapFraction, chartMode_ == ChartKind::GapFraction);
  ui().SetCheck(ids::kChartThresholds, chartMode_ == ChartKind::Thresholds);
  if (classified) ui().RepaintNow();
}

// Typed text is answered with a message and changes no field here; choosing a list entry goes
// through OnCameraSelected instead.
void CZenoraDlg::OnCameraTextChanged() { ui().MessageBox("Please select a camera from the list"); }

}  // namespace zenora
