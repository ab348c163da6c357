// Handlers of the segment selection: the 30 boxes, MORE, BACK, ALL, NONE and Time.
#include "ombralwin/app/ombralwin_dlg.h"
#include "ombralwin/transect/segment_boxes.h"
#include "ombralwin/transect/segment_choice.h"

namespace ombral {

void COmbralWinDlg::OnSegmentBox() {
  ReadBack();
  TakeBoxChoice(ui(), data);
  WriteOut();
}

void COmbralWinDlg::OnMore() {
  CollectChosenSegments();
  ReadBack();
  PageForward(data);
  RefreshSegmentBoxes(ui(), data);
}

void COmbralWinDlg::OnBack() {
  CollectChosenSegments();
  ReadBack();
  PageBack(data);
  RefreshSegmentBoxes(ui(), data);
}

void COmbralWinDlg::OnAll() {
  ReadBack();
  ChooseAllSegments(ui(), data);
  RefreshSegmentBoxes(ui(), data);
  WriteOut();
}

void COmbralWinDlg::OnNone() {
  ReadBack();
  ChooseNoSegment(ui(), data);
  RefreshSegmentBoxes(ui(), data);
  WriteOut();
}

void COmbralWinDlg::OnTime() {
  ToggleShowTimes(ui(), data);
  RefreshSegmentBoxes(ui(), data);
  WriteOut();
}

}  // namespace ombral
