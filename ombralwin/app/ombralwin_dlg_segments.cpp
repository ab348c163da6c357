// Handlers of the segment selection: the 30 boxes, MORE, BACK, ALL, NONE and Time.
#include "ombralwin/app/control_ids.h"
#include "ombralwin/app/main_form.h"
#include "ombralwin/app/ombralwin_dlg.h"

namespace ombral {

void COmbralWinDlg::OnSegmentBox() {
  FormFields fields;
  if (!ReadForm(fields)) return;
  ShowTypedListEdit(ui(), session_.TakeBoxChoice(fields, PageTicksShown(ui())));
  WriteForm();
}

void COmbralWinDlg::OnMore() {
  FormFields fields;
  if (!ReadForm(fields)) return;
  session_.PageForward(fields);
  RefreshSegmentBoxes(ui(), session_.data());
}

void COmbralWinDlg::OnBack() {
  FormFields fields;
  if (!ReadForm(fields)) return;
  session_.PageBack(fields);
  RefreshSegmentBoxes(ui(), session_.data());
}

void COmbralWinDlg::OnAll() {
  FormFields fields;
  if (!ReadForm(fields)) return;
  ShowTypedListEdit(ui(), session_.ChooseAll(fields));
  RefreshSegmentBoxes(ui(), session_.data());
  WriteForm();
}

void COmbralWinDlg::OnNone() {
  FormFields fields;
  if (!ReadForm(fields)) return;
  ShowTypedListEdit(ui(), session_.ChooseNone(fields));
  RefreshSegmentBoxes(ui(), session_.data());
  WriteForm();
}

// Time reads no field: its write out shows the fields as the session holds them.
void COmbralWinDlg::OnTime() {
  const TypedListEdit edit = session_.ToggleShowTimes();
  ui().SetText(ids::kTime, TimeButtonCaption(session_.data()));
  ui().SetText(ids::kBoxesHeading, SegmentBoxesTitle(session_.data()));
  ShowTypedListEdit(ui(), edit);
  RefreshSegmentBoxes(ui(), session_.data());
  WriteForm();
}

}  // namespace ombral
