/*
 * Opens the main window over its session and routes the window's events. OnInitDialog starts the
 * session, fills the controls from it and, last, reads a start file; after that OnNotify turns a
 * click into at most one handler call. Field values travel as a FormFields copy: ReadForm fills it
 * from the controls, WriteForm shows the session's.
 */
#include "ombralwin/app/ombralwin_dlg.h"

#include "ombralwin/app/control_ids.h"
#include "ombralwin/app/main_dialog_template.h"
#include "ombralwin/app/main_form.h"
#include "platform/core/filesystem.h"
#include "platform/core/path_identity.h"

namespace ombral {
namespace {

// Handlers of clicked buttons and check boxes by control id.
struct ClickHandler {
  int id;
  void (COmbralWinDlg::*handler)();
};

}  // namespace

COmbralWinDlg::COmbralWinDlg(const platform::Clock& clock, std::vector<std::string> settingsPaths)
    : session_(clock, std::move(settingsPaths)), template_(MainDialogTemplate()) {}

void COmbralWinDlg::OnInitDialog(platform::Ui& ui) {
  // Set first, because WriteForm and WriteBootstrap reach the window through ui(), which
  // dereferences this pointer.
  ui_ = &ui;
  observer_ = std::make_unique<CWindowObserver>(ui);
  const std::vector<std::string> notes = session_.Start();
  // Centring the dialog is the toolkit's.
  RefreshSegmentBoxes(ui, session_.data());
  WriteForm();
  WriteBootstrap();
  ui.AppendSystemMenuItem(kAboutMenuItem, ids::kSysAbout);
  const SiteSettings& site = session_.site();
  ui.SetCheck(ids::kNorth, site.isNorth != 0);
  ui.SetCheck(ids::kSouth, site.isSouth != 0);
  ui.SetCheck(ids::kLonEast, site.lonEast != 0);
  ui.SetCheck(ids::kLonWest, site.lonWest != 0);
  ui.SetCheck(ids::kRefEast, site.refEast != 0);
  ui.SetCheck(ids::kRefWest, site.refWest != 0);
  for (const std::string& note : notes) ui.MessageBox(note);
  if (!startFile_.empty()) {
    // Builds the same kind of choice that the file dialog gives OnInputFile, so both ways in share
    // ChooseInputFile.
    const std::string path = platform::AbsolutePath(startFile_, platform::PathForm::kNormal);
    session_.ChooseInputFile(platform::FileChoice{path, platform::FileNamePart(path)}, *observer_);
  }
}

void COmbralWinDlg::OnNotify(int controlId, platform::Notify what) {
  static constexpr ClickHandler kClickHandlers[] = {
      {ids::kInputFile, &COmbralWinDlg::OnInputFile},
      {ids::kOutputFiles, &COmbralWinDlg::OnOutputFiles},
      {ids::kWLoop, &COmbralWinDlg::OnWLoop},
      {ids::kForceZenith, &COmbralWinDlg::OnForcedZenithAngle},
      {ids::kAbout, &COmbralWinDlg::OnAbout},
      {ids::kMore, &COmbralWinDlg::OnMore},
      {ids::kBack, &COmbralWinDlg::OnBack},
      {ids::kAll, &COmbralWinDlg::OnAll},
      {ids::kNone, &COmbralWinDlg::OnNone},
      {ids::kTime, &COmbralWinDlg::OnTime},
      {ids::kZenoraMode, &COmbralWinDlg::OnZenoraMode},
      {ids::kProcess, &COmbralWinDlg::OnProcess},
      {ids::kProcessSegments, &COmbralWinDlg::OnProcessSegments},
      {ids::kPpfdPlot, &COmbralWinDlg::OnPpfdPlot},
      {ids::kFPlots, &COmbralWinDlg::OnFPlots},
      {ids::kWOmega, &COmbralWinDlg::OnWOmega},
      {ids::kHistogram, &COmbralWinDlg::OnHistogram},
      {ids::kCopy, &COmbralWinDlg::OnCopy},
      {ids::kAppend, &COmbralWinDlg::OnAppend},
      {ids::kMean, &COmbralWinDlg::OnMean},
  };
  if (what != platform::Notify::Clicked) return;
  // The first match ends the search: the segment boxes share one handler, the radio buttons
  // another, and the rest go through the table. An id found nowhere does nothing.
  for (int box : ids::kSegmentBoxes)
    if (box == controlId) return OnSegmentBox();
  // OnRadio looks the pair up again and uses it without a null test, so this check must stay ahead
  // of the call.
  if (FindRadioPair(controlId)) return OnRadio(controlId);
  for (const ClickHandler& h : kClickHandlers)
    if (h.id == controlId) return (this->*h.handler)();
}

bool COmbralWinDlg::OnOK() {
  FormFields fields;
  // A refused field keeps the dialog open and the session's fields as they were, since only the
  // local copy was written.
  if (!ReadForm(fields)) return false;
  session_.TakeFields(fields);
  return true;
}

void COmbralWinDlg::OnSysCommand(int command) {
  if (command >= ids::kSysAbout && command <= ids::kSysAboutLast) OnAbout();
}

bool COmbralWinDlg::ReadForm(FormFields& fields) {
  // Starting from the session's values means that fields after a refused one still hold something
  // valid to the caller.
  fields = session_.Fields();
  return ReadFields(ui(), fields);
}

void COmbralWinDlg::WriteForm() { WriteFields(ui(), session_.Fields()); }

}  // namespace ombral
