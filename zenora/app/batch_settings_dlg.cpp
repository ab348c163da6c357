/*
 * Runs the batch settings dialog, whose values live both in the controls and in the members, with
 * UpdateData copying them one way or the other. OnInitDialog must come first, because it stores
 * the Ui pointer that the other handlers use. Opening a batch file writes its values into the
 * controls and then reads them back, so they pass the same exchange as typed input. The file type
 * stands apart: it is set directly and shown by ShowFileType. Values reads only the members, so it
 * reflects the last exchange and not text typed since.
 */
#include "zenora/app/batch_settings_dlg.h"

#include "platform/core/cformat.h"
#include "platform/core/filesystem.h"
#include "platform/core/text_file.h"

namespace zenora {

namespace {
constexpr const char* kBatchFileFilter = " TXT (*.txt) |*.txt| All Files (*.*)|*.*||";

// Returns the position in kBatchFileTypes, which serves as the combo box item too, or -1 for a
// type not listed. Case counts.
int FileTypeItem(const std::string& type) {
  for (int i = 0; i < kBatchFileTypeCount; ++i)
    if (type == kBatchFileTypes[i]) return i;
  return -1;
}
}  // namespace

std::string FileTypeOfPattern(const std::string& batchFileType) {
  // Only the length is tested: "*.jpg" has five characters and gives "jpg", while "*.jpeg" has six
  // and comes back whole. This undoes PatternOfFileType for three-letter types only.
  return batchFileType.size() == 5 ? batchFileType.substr(2) : batchFileType;
}

std::string PatternOfFileType(const std::string& fileType) { return "*." + fileType; }

const platform::DialogTemplate& CBatchSettingsDlg::Template() const {
  using platform::ControlKind;
  using platform::kStaticId;
  namespace b = batch_ids;
  // The ids tie each control to its line in DoDataExchange and to the handlers. The combo box gets
  // its items later, in OnInitDialog.
  static const platform::DialogTemplate kTemplate{
      b::kBatchSettingsDialog,
      "Batch Settings",
      262,
      186,
      {
          {b::kFilePath, ControlKind::Edit, "", 7, 9, 180, 13},
          {b::kOpenBatchFile, ControlKind::PushButton, "Open Batch File", 193, 8, 62, 14},
          {kStaticId, ControlKind::Label, "Number of Pixels for 180 deg.", 7, 33, 110, 8},
          {b::kPixels180, ControlKind::EditRight, "", 120, 31, 40, 13},
          {kStaticId, ControlKind::Label, "Centre X", 7, 51, 40, 8},
          {b::kCentreX, ControlKind::EditRight, "", 50, 49, 40, 13},
          {kStaticId, ControlKind::Label, "Centre Y", 100, 51, 40, 8},
          {b::kCentreY, ControlKind::EditRight, "", 143, 49, 40, 13},
          {kStaticId, ControlKind::Label, "Thresholds", 7, 69, 40, 8},
          {b::kMinThreshold, ControlKind::EditRight, "", 50, 67, 40, 13},
          {b::kMaxThreshold, ControlKind::EditRight, "", 95, 67, 40, 13},
          {kStaticId, ControlKind::Label, "Ombral", 7, 87, 30, 8},
          {kStaticId, ControlKind::Label, "From", 38, 87, 20, 8},
          {b::kFromAngle, ControlKind::EditRight, "", 60, 85, 30, 13},
          {kStaticId, ControlKind::Label, "to", 94, 87, 10, 8},
          {b::kToAngle, ControlKind::EditRight, "", 106, 85, 30, 13},
          {kStaticId, ControlKind::Label, "Step", 142, 87, 18, 8},
          {b::kStep, ControlKind::EditRight, "", 162, 85, 30, 13},
          {kStaticId, ControlKind::Label, "Arc", 198, 87, 14, 8},
          {b::kMarkerInterval, ControlKind::EditRight, "", 214, 85, 30, 13},
          {kStaticId, ControlKind::Label, "Gamma", 7, 105, 30, 8},
          {b::kGamma, ControlKind::EditRight, "", 50, 103, 40, 13},
          {kStaticId, ControlKind::Label, "File type:", 7, 123, 40, 8},
          {b::kFileType, ControlKind::ComboBox, "", 50, 121, 48, 60},
          {kStaticId, ControlKind::Label, "Folder:", 7, 141, 40, 8},
          {b::kFolder, ControlKind::Edit, "", 50, 139, 142, 13, false, true},
          {b::kBrowseFolder, ControlKind::PushButton, "Browse...", 197, 138, 58, 14},
          {platform::kIdOk, ControlKind::DefPushButton, "Save Batch and Run", 120, 164, 76, 14},
          {platform::kIdCancel, ControlKind::PushButton, "Cancel", 202, 164, 53, 14},
      },
  };
  return kTemplate;
}

void CBatchSettingsDlg::DoDataExchange(platform::DataExchange& dx) {
  namespace b = batch_ids;
  dx.Text(b::kFilePath, filePath);
  // The limits given here and for the angles and the step make the exchange check those fields;
  // the centre, the thresholds, the interval and gamma are passed without limits.
  dx.Int(b::kPixels180, pixels180, kMinBatchPixels180, kMaxBatchPixels180);
  dx.Int(b::kCentreX, centreX);
  dx.Int(b::kCentreY, centreY);
  dx.Int(b::kMinThreshold, minThreshold);
  dx.Int(b::kMaxThreshold, maxThreshold);
  dx.Float(b::kFromAngle, fromAngle, kLowestBatchZenith, kHighestBatchZenith);
  dx.Float(b::kToAngle, toAngle, kLowestBatchZenith, kHighestBatchZenith);
  dx.Float(b::kStep, stepDeg, kSmallestBatchStep, kLargestBatchStep);
  dx.Int(b::kMarkerInterval, markerInterval);
  dx.Float(b::kGamma, gamma);
  dx.Text(b::kFolder, folder);
  // The type itself is not exchanged: fileType changes only by a selection or a batch file.
  if (dx.Ok() && dx.Saving()) fileTypeIndex = ui_->ComboSelection(b::kFileType);
}

// False shows the members in the controls, true reads the controls into the members. The result is
// false when the exchange did not succeed.
bool CBatchSettingsDlg::UpdateData(bool saveAndValidate) {
  platform::DataExchange dx(*ui_, saveAndValidate);
  DoDataExchange(dx);
  return dx.Ok();
}

void CBatchSettingsDlg::ShowFileType() {
  // A type outside the list gives item -1, and its own text is then put into the control, so that
  // it can still be seen.
  const int item = FileTypeItem(fileType);
  ui_->ComboSetSelection(batch_ids::kFileType, item);
  if (item < 0) ui_->SetText(batch_ids::kFileType, fileType);
}

void CBatchSettingsDlg::OnInitDialog(platform::Ui& ui) {
  // Stored before anything else, since UpdateData and ShowFileType both go through this pointer.
  ui_ = &ui;
  UpdateData(false);
  // Added in array order and before ShowFileType, because an item's index is used as an index into
  // kBatchFileTypes.
  for (const char* type : kBatchFileTypes) ui.ComboAdd(batch_ids::kFileType, type);
  ShowFileType();
  ui.RepaintNow();
  // Reading back also brings fileTypeIndex in line with the selection just shown.
  UpdateData(true);
}

void CBatchSettingsDlg::OnNotify(int controlId, platform::Notify what) {
  if (controlId == batch_ids::kOpenBatchFile && what == platform::Notify::Clicked) OnOpenBatchFile();
  if (controlId == batch_ids::kFileType && what == platform::Notify::SelectionChanged) OnFileTypeSelected();
  if (controlId == batch_ids::kBrowseFolder && what == platform::Notify::Clicked) OnBrowseFolder();
}

// The chosen folder goes into the folder edit (the working directory stays where it is).
void CBatchSettingsDlg::OnBrowseFolder() {
  // Picks up a folder typed by hand, so that the chooser starts there. The result is ignored: an
  // invalid number elsewhere does not stop browsing.
  UpdateData(true);
  const auto chosen = ui_->FolderDialog(folder.empty() ? platform::CurrentDirectory() : folder);
  if (!chosen) return;
  folder = *chosen;
  // Only this edit is written. A full UpdateData(false) would also replace text in other fields
  // that the exchange had not accepted.
  ui_->SetText(batch_ids::kFolder, folder);
}

// The thresholds are judged only here: the dialog opens with 0 and 0 for the user to fill in.
bool CBatchSettingsDlg::OnOK() {
  // The fields must be read first, as the checks below work on the members.
  if (!UpdateData(true)) return false;
  if (auto problem = BatchThresholdsProblem(minThreshold, maxThreshold)) {
    ui_->MessageBox(*problem);
    return false;
  }
  // An empty folder is accepted without a check. For any other, the recordable test comes before
  // the disk is asked, and both failures give the same message.
  if (!folder.empty() && (!BatchFolderRecordable(folder) || !platform::IsFolder(folder))) {
    ui_->MessageBox(platform::Format("The folder %s does not exist: choose the folder of the images", folder.c_str()));
    return false;
  }
  return true;
}

void CBatchSettingsDlg::OnFileTypeSelected() {
  platform::Ui& u = *ui_;
  fileTypeIndex = u.ComboSelection(batch_ids::kFileType);
  // Without a valid selection, such as index -1, fileType keeps its value.
  if (fileTypeIndex >= 0 && fileTypeIndex < kBatchFileTypeCount) fileType = kBatchFileTypes[fileTypeIndex];
  u.RepaintNow();
  UpdateData(true);
}

void CBatchSettingsDlg::OnOpenBatchFile() {
  namespace b = batch_ids;
  platform::Ui& u = *ui_;
  // The type becomes jpg whatever follows, and the combo box shows so, that the type the run will
  // use is the one on screen.
  fileType = "jpg";
  ShowFileType();
  fileTypeIndex = u.ComboSelection(b::kFileType);
  const auto choice = u.OpenFileDialog(kBatchFileFilter, fileName);
  if (!choice) return;
  filePath = choice->path;
  // Kept even if opening or parsing fails, so the next file dialog is offered this name.
  fileName = choice->fileName;
  platform::TextReader file;
  if (!file.Open(filePath)) {
    u.MessageBox("Problem Opening Batch File");
    return;
  }
  const BatchFileParse parse = ParseBatchFile(file.Content());
  // Leaving here on a failed parse keeps partly read numbers out of the edits.
  if (!parse.contents) {
    u.MessageBox(platform::Format("Problem Reading Batch File %s: line %d %s; the settings were not changed",
                                  filePath.c_str(), parse.failedLine, parse.why.c_str()));
    return;
  }
  const BatchFileContents& c = *parse.contents;
  // From here the numbers go into the edits only; the members receive them from the UpdateData
  // call at the end.
  u.SetText(b::kPixels180, platform::Format("%d", c.pixels180));
  u.SetText(b::kMinThreshold, platform::Format("%d", c.minThreshold));
  u.SetText(b::kMaxThreshold, platform::Format("%d", c.maxThreshold));
  u.SetText(b::kCentreX, platform::Format("%d", c.centreX));
  u.SetText(b::kCentreY, platform::Format("%d", c.centreY));
  u.SetText(b::kMarkerInterval, platform::Format("%d", c.markerInterval));
  // The members are later read from this text, so they take the rounded value: a gamma of 2.218 is
  // shown and used as 2.22, and an angle of 57.4 as 57.
  u.SetText(b::kGamma, platform::Format("%4.2f", static_cast<double>(c.gamma)));
  u.SetText(b::kFromAngle, platform::Format("%4.0f", static_cast<double>(c.fromAngle)));
  u.SetText(b::kToAngle, platform::Format("%4.0f", static_cast<double>(c.toAngle)));
  u.SetText(b::kStep, platform::Format("%3.0f", static_cast<double>(c.stepDeg)));
  // Set directly because the exchange does not carry it; ShowFileType then selects the item whose
  // index UpdateData reads.
  fileType = c.fileType;
  ShowFileType();
  // A batch file without a folder line leaves the folder shown as it was.
  if (!c.folder.empty()) u.SetText(b::kFolder, c.folder);
  // Must precede UpdateData, which would otherwise overwrite filePath with the old text of the
  // edit.
  u.SetText(b::kFilePath, filePath);
  u.RepaintNow();
  UpdateData(true);
}

BatchFileValues CBatchSettingsDlg::Values() const {
  // The values are matched by position, so this order must follow the declaration of
  // BatchFileValues. The folder is not among them.
  return {fileType, pixels180, centreX, centreY, minThreshold, maxThreshold,
          fromAngle, toAngle, stepDeg, markerInterval, gamma};
}

}  // namespace zenora
