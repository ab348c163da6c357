#include "ombralwin/app/copy_segments_dlg.h"

#include <string>
#include <string_view>

#include "ombralwin/app/tool_ids.h"
#include "platform/ui/data_exchange.h"

namespace ombral {

const platform::DialogTemplate& CCopySegmentsDlg::Template() const {
  using platform::ControlKind;
  static const platform::DialogTemplate kTemplate{
      tool_ids::kCopySegmentsDialog,
      "Copy Segments in a New File",
      240,
      150,
      {
          {platform::kStaticId, ControlKind::GroupBox, "", 8, 4, 224, 62},
          {tool_ids::kCopyList, ControlKind::Label, "", 14, 14, 212, 48},
          {tool_ids::kCopySaveIn, ControlKind::PushButton, kCopyNoPath, 8, 74, 224, 16},
          {platform::kStaticId, ControlKind::Label, "K:", 8, 100, 12, 8},
          {tool_ids::kReverseBase, ControlKind::EditRight, "", 22, 98, 50, 12},
          {tool_ids::kReverse, ControlKind::CheckBox, "Reverse", 84, 99, 60, 10},
          // A line of its own: the hint is one expression and must not break inside "K - r".
          {platform::kStaticId, ControlKind::Label, "(each reading r becomes K - r)", 8, 114, 224, 8},
          {platform::kIdOk, ControlKind::DefPushButton, "OK", 60, 130, 50, 14},
          {platform::kIdCancel, ControlKind::PushButton, "Cancel", 130, 130, 50, 14},
      },
  };
  return kTemplate;
}

namespace {

// The list ends with the separator each segment number brings (", "); the label leaves the last
// one out, so that the user reads "2, 5, 6".
std::string ShownCopyList(const std::string& listText) {
  constexpr std::string_view kSeparator = ", ";
  if (listText.size() >= kSeparator.size() && listText.ends_with(kSeparator))
    return listText.substr(0, listText.size() - kSeparator.size());
  return listText;
}

}  // namespace

bool CCopySegmentsDlg::Exchange(bool saveAndValidate) {
  // The label is only shown: nothing typed comes back from it.
  if (!saveAndValidate) ui_->SetText(tool_ids::kCopyList, ShownCopyList(copyListText));
  platform::DataExchange dx(*ui_, saveAndValidate);
  dx.Text(tool_ids::kCopySaveIn, copyPath);
  dx.Double(tool_ids::kReverseBase, reverseBase);
  dx.Check(tool_ids::kReverse, reverseValues);
  return dx.Ok();
}

void CCopySegmentsDlg::OnInitDialog(platform::Ui& ui) {
  ui_ = &ui;
  Exchange(false);
}

void CCopySegmentsDlg::OnNotify(int controlId, platform::Notify what) {
  if (controlId == tool_ids::kCopySaveIn && what == platform::Notify::Clicked) OnSaveIn();
}

void CCopySegmentsDlg::OnSaveIn() {
  const auto choice = ui_->SaveFileDialog(kCopySaveFilter, copyPath);
  if (!choice) {
    pathChosen = false;
    return;
  }
  copyPath = choice->path;
  pathChosen = true;
  // Only the button shows the new path: writing every field out would throw away a K or a
  // Reverse tick typed before the file was chosen.
  ui_->SetText(tool_ids::kCopySaveIn, copyPath);
}

bool CCopySegmentsDlg::OnOK() { return Exchange(true); }

}  // namespace ombral
