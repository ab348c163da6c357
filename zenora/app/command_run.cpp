// One command-line run: the photo session below the main dialog's form without a window.
#include <algorithm>
#include <ostream>

#include "platform/core/filesystem.h"
#include "platform/core/interruption.h"
#include "platform/core/latin1.h"
#include "platform/core/cformat.h"
#include "platform/core/path_identity.h"
#include "zenora/app/batch_steps.h"
#include "zenora/app/command_line.h"
#include "zenora/app/control_ids.h"
#include "zenora/app/results_list.h"
#include "zenora/image/lens_curves.h"
#include "platform/ui/data_exchange.h"

namespace zenora {

// ---- the messages as they reach standard error -------------------------------------------------

int CMessageLog::overflow(int c) {
  if (c == traits_type::eof()) return traits_type::not_eof(c);
  const char ch = static_cast<char>(c);
  return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

// The text goes on in one piece: standard error is unbuffered, so a character at a time would
// cost a system call each.
std::streamsize CMessageLog::xsputn(const char* text, std::streamsize count) {
  target_.write(text, count);
  for (std::streamsize i = 0; i < count; ++i) {
    if (text[i] == '\n') {
      lines_.push_back(current_);
      current_.clear();
    } else {
      current_ += text[i];
    }
  }
  return count;
}

// ---- the run ---------------------------------------------------------------------------------------

CommandRun::CommandRun(const platform::Clock& clock, std::ostream& err, bool settingsWritable)
    : log_(err), session_(clock, reports_, settingsWritable) {
  formUi_.script().echo = &err_;
  const std::vector<std::string> notes = session_.LoadSettings();
  formUi_.Attach(sheet_);
  for (const std::string& note : notes) err_ << platform::Latin1ToUtf8(note) << "\n";
}

const platform::DialogTemplate& CommandRun::FormSheet::Template() const { return ZenoraDialogTemplate(); }

void CommandRun::FormSheet::OnInitDialog(platform::Ui& ui) { ShowStartState(ui, fields_); }

void CommandRun::Reports::CircleStarted(int zenith) {
  if (run_.progress_) run_.progress_->Item(std::to_string(zenith));
}

void CommandRun::Reports::Warning(const std::string& text) {
  // A bar on the terminal's line gives way first.
  if (run_.progress_) run_.progress_->Suspend();
  if (run_.imageProgress_) run_.imageProgress_->Suspend();
  run_.err_ << platform::Latin1ToUtf8(text) << "\n";
}

bool CommandRun::Reports::StopRequested() { return platform::InterruptRequested(); }

bool CommandRun::Reports::ReusePreviousThresholds() {
  run_.err_ << kPreviousThresholdsQuestion << (run_.reuseAnswer_ ? " [Yes]" : " [No]") << "\n";
  return run_.reuseAnswer_;
}

// As in the window, thresholds read from a file show every field again (a text the form would
// refuse is replaced by its field's value).
void CommandRun::Reports::ThresholdsRead() {
  ++run_.thresholdBlocks_;
  ShowForm(run_.formUi_, run_.fields_);
}

void CommandRun::Reports::BatchImageLoaded(int, int, const BatchImageOutcome& image) {
  ShowBatchImageLoaded(run_.formUi_, run_.fields_, image);
}

// "image photo1.jpg: analysed, 8 transect files (1/3)", or "... skipped ..." for an image the
// decoder refused (its message came just before).
void CommandRun::Reports::BatchImageDone(int, int, const BatchImageOutcome& image) {
  ShowBatchImageResults(run_.formUi_, run_.session_, image);
  if (!run_.imageProgress_) return;
  std::string label = platform::Latin1ToUtf8(image.name);
  if (!image.decoded)
    label += ": skipped, it could not be decoded";
  else
    label += platform::Format(": %s, %d transect files", image.resultsWritten ? "analysed" : "no results file",
                              image.transectFiles);
  run_.imageProgress_->Item(label);
}

bool CommandRun::Pick(const std::string& path, const std::function<bool()>& acceptGeometry) {
  // The window's file dialog leaves the working directory at the image's folder; the series and
  // the results file names rely on it.
  const std::string folder = platform::FolderPart(path);
  if (!folder.empty()) platform::ChangeDirectory(folder);
  session_.BeginPick();
  formUi_.SetText(ids::kInputPath, path);
  PickInput input = PickInputOf(fields_, path, platform::FileNamePart(path));
  input.gammaBack = gammaBack_;
  input.decodeDiscOnly = decodeDiscOnly_;
  input.placeDisc = placeDisc_;
  const PickResult pick = session_.Pick(input);
  fields_.resultsPath = pick.resultsPath;
  formUi_.SetText(ids::kResultsPath, fields_.resultsPath);
  TakeGeometrySettings(fields_, pick.settings);
  loaded_ = pick.loaded;
  assumedDisc_.reset();
  if (pick.discAssumed) {
    const HemisphereGeometry& g = pick.settings.geometry;
    assumedDisc_ = AssumedDiscText({g.imageWidth, g.imageHeight, g.pixels180, g.centreX, g.centreY});
  }
  if (!pick.loaded) {
    ShowForgottenSize(formUi_);
    return false;
  }
  // The geometry goes into its edits, and the pass that follows reads it back from them.
  ShowPickedGeometry(formUi_, fields_);
  if (acceptGeometry && !acceptGeometry()) return false;
  Pass(/*justLoaded=*/true);
  return true;
}

void CommandRun::Pass(bool justLoaded) {
  ReadFields();
  // Without a window the image view was never painted.
  const PassResult pass = session_.AnalysisPass(PassInputOf(fields_, justLoaded, 0, 0));
  lastPass_ = pass;
  fields_.forceThresholds = pass.forceThresholds;
  if (pass.resultsWritten) {
    UpdateResultsList(formUi_, ids::kResultsList, pass.results, session_.MinThresholds(), session_.MaxThresholds());
    formUi_.SetCheck(ids::kForceThresholds, true);
    lastWritten_ = pass;
    const std::string written = platform::AbsolutePath(fields_.resultsPath, platform::PathForm::kNormal);
    if (std::find(resultsFiles_.begin(), resultsFiles_.end(), written) == resultsFiles_.end())
      resultsFiles_.push_back(written);
  }
  // A pass ends with all rings selected, whose threshold edits show 0.
  formUi_.SetText(ids::kMinEdit, "0");
  formUi_.SetText(ids::kMaxEdit, "0");
}

void CommandRun::ApplyCamera(const CameraPreset& preset) {
  ReadFields();
  ApplyCameraPreset(formUi_, fields_, preset);
  // The geometry step writes the fields and the settings file but not the edits: they keep
  // showing the preset, which the next pass reads back as the working geometry.
  TakeGeometrySettings(fields_, session_.GeometryStep(GeometrySettingsOf(fields_)));
}

void CommandRun::PrintResultsList(std::ostream& out) {
  for (int i = 0; i < formUi_.ListCount(ids::kResultsList); ++i)
    out << platform::Latin1ToUtf8(formUi_.ListItem(ids::kResultsList, i)) << "\n";
}

void CommandRun::SetLens(const std::optional<std::string>& lens, const std::optional<std::string>& fov) {
  double degrees = 180.0;
  if (fov) platform::ParseExchangedDouble(*fov, degrees);
  const std::optional<ChosenLens> chosen = ChooseLens(lens.value_or("equidistant"), degrees, lensPolynomial_, lensFieldOfView_);
  if (!chosen) return;  // the option's check refused it already
  lensName_ = chosen->name;
  session_.SetLens(chosen->curve, chosen->name);
}

}  // namespace zenora
