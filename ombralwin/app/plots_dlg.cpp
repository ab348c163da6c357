/*
 * Shows one prepared PlotsInput and lets the user page, zoom, recolour and, for a histogram, save
 * it. The handlers change only view_ (first index, zoom, colours) and ask for a repaint; OnPaint
 * then draws from input_ and view_ and brings the axis labels up to date. OnInitDialog must run
 * before the button handlers, because it stores the ui_ they use and the plot width that paging
 * depends on.
 */
#include "ombralwin/app/plots_dlg.h"

#include <algorithm>
#include <cmath>

#include "ombralwin/app/plot_ids.h"
#include "ombralwin/plots/segment_histogram.h"
#include "platform/core/cformat.h"
#include "platform/headless/picture_paint.h"

namespace ombral {

using namespace plot_ids;

// The zoom is a factor, so 1.0 shows as "100%".
std::string ZoomLabelText(float zoom) { return platform::Format("%3.0f%%", zoom * 100.0); }

void CPlotsDlg::OnInitDialog(platform::Ui& ui) {
  ui_ = &ui;
  int frameWidth = 0, frameHeight = 0;
  ui.FrameSize(kPlotFrame, frameWidth, frameHeight);
  // The plot area's width, where paging stops and the axis ends are read.
  plotWidth_ = PlotAreaOf(input_, view_, platform::PictureCanvas(frameWidth, frameHeight)).Width();
  // Opening starts at the first reading and 100%, whatever SetView chose before. The colours are
  // copied so that a new curve colour leaves input_ alone.
  view_.firstIndex = 0;
  view_.zoom = 1.0f;
  view_.colours = input_.colours;
  // Must come before ShowOpeningLabels, which enables the button again for a histogram.
  ui.Enable(kSave, false);
  ShowOpeningLabels();
}

void CPlotsDlg::ShowOpeningLabels() {
  platform::Ui& ui = *ui_;
  switch (input_.kind) {
    case PlotKind::Histogram:
    case PlotKind::Ppfd: {
      const bool histogram = input_.kind == PlotKind::Histogram;
      ui.SetText(kDataLabel, platform::Format("Data: %d-%d", view_.firstIndex, input_.count));
      // A negative maximum also shows as "0".
      ui.SetText(kMaxLabel, input_.plotMax < 1 ? std::string("0") : platform::Format("%d", input_.plotMax));
      ui.SetText(kAxisTitle, histogram ? "  N" : input_.zenoraMode ? "Gap  (x1000)" : "PPFD");
      ui.SetText(kAxisLeft, "0");
      ui.SetText(kAxisRight, platform::Format("%3.0f", plotWidth_));
      for (int id : {kLegendOne, kLegendTwo, kLegendThree}) ui.SetText(id, " ");
      if (histogram) ui.Enable(kSave, true);
      break;
    }
    case PlotKind::FPlots:
    case PlotKind::WOmega: {
      const bool f = input_.kind == PlotKind::FPlots;
      ui.SetText(kDataLabel, "  ");
      ui.SetText(kMaxLabel, platform::Format("%5.3f", input_.yMax));
      ui.SetText(kAxisTitle, f ? "F" : "OmegaE");
      ui.SetText(kLegendOne, f ? "Fm  " : " ");
      ui.SetText(kLegendTwo, f ? "Fmr  " : " ");
      ui.SetText(kLegendThree, f ? "Fr  " : " ");
      const AxisLabels axis = AxisLabelsFor(input_, view_, plotWidth_);
      ui.SetText(kAxisLeft, axis.left);
      ui.SetText(kAxisRight, axis.right);
      for (int id : {kNext, kPrevious, kNextFar, kPreviousFar}) ui.Enable(id, false);
      break;
    }
  }
}

void CPlotsDlg::OnNotify(int controlId, platform::Notify what) {
  if (what != platform::Notify::Clicked) return;
  switch (controlId) {
    case kNext: OnNext(kPagingStep); break;
    case kNextFar: OnNext(kPagingFarStep); break;
    case kPrevious: OnPrevious(); break;
    case kPreviousFar: OnPreviousFar(); break;
    case kZoomIn: OnZoomIn(); break;
    case kZoomOut: OnZoomOut(); break;
    case kPlotColour: OnPlotColour(); break;
    case kSave: OnSave(); break;
    default: break;
  }
}

bool PlotZoomReachable(float zoom) {
  // Doubling a power of two is exact in a float, so the equality test is reliable: 0.25 and 0.5
  // are steps, while 0.3 falls between them and is refused.
  for (float z = 1.0f / 16; z <= kZoomMax; z *= 2)
    if (z == zoom) return true;
  return false;
}

bool CPlotsDlg::SetView(int firstIndex, float zoom) {
  if (!PlotZoomReachable(zoom)) return false;
  view_.zoom = zoom;
  // The inner max keeps the clamp's upper bound from dropping below 0 when there are no readings.
  // With 500 readings, a request for 700 becomes 499.
  view_.firstIndex = std::clamp(firstIndex, 0, std::max(0, input_.count - 1));
  // Before OnInitDialog there is no window, so only the view is stored.
  if (ui_) {
    ShowZoom();
    ui_->RepaintNow();
  }
  return true;
}

void CPlotsDlg::OnNext(int step) {
  // Steps only while readings remain beyond the right edge. With a width of 600 and 1000 readings,
  // index 399 still moves and 400 stays.
  if (view_.firstIndex + plotWidth_ < input_.count) view_.firstIndex += step;
  ui_->RepaintNow();
}

void CPlotsDlg::OnPrevious() {
  // Closer to the start than one step, the view stays put, whereas OnPreviousFar goes to 0.
  if (view_.firstIndex > kPagingStep - 1) view_.firstIndex -= kPagingStep;
  ui_->RepaintNow();
}

void CPlotsDlg::OnPreviousFar() {
  // Goes back one plot width: at width 600, index 1000 becomes 400, and the next click gives 0. A
  // fractional width can leave a small negative difference, which truncation makes 0: 600 less
  // 600.5 is -0.5.
  if (view_.firstIndex > plotWidth_ - 1) view_.firstIndex = static_cast<int>(std::trunc(view_.firstIndex - plotWidth_));
  else view_.firstIndex = 0;
  ui_->RepaintNow();
}

void CPlotsDlg::ShowZoom() { ui_->SetText(kZoomLabel, ZoomLabelText(view_.zoom)); }

void CPlotsDlg::OnZoomIn() {
  if (view_.zoom < kZoomMax) {
    view_.zoom *= 2;
    ShowZoom();
  }
  ui_->RepaintNow();
}

void CPlotsDlg::OnZoomOut() {
  // Doubling and halving from 1.0 keep the zoom an exact power of two, the form PlotZoomReachable
  // compares against.
  if (view_.zoom > kZoomMin) {
    view_.zoom *= 0.5f;
    ShowZoom();
  }
  ui_->RepaintNow();
}

void CPlotsDlg::OnPlotColour() {
  if (const auto colour = ui_->ColourDialog(view_.colours.curve)) view_.colours.curve = *colour;
  ui_->RepaintNow();
}

void CPlotsDlg::OnSave() {
  if (input_.kind == PlotKind::Histogram) {
    if (const auto choice = ui_->SaveFileDialog(kHistogramSaveFilter, "")) {
      // A cancelled file dialog skips the save without a message; only a failed write reports one.
      if (!SaveHistogramTable(choice->path, input_.values, input_.saveCount)) ui_->MessageBox(kMsgCouldNotSave);
    }
  }
  ui_->RepaintNow();
}

void CPlotsDlg::OnPaint(int controlId, platform::Canvas& canvas) {
  if (controlId != kPlotFrame) return;
  // The plot is painted on a picture of the canvas's own size and then copied over in one go.
  platform::CopyPicture(
      platform::PaintPicture(canvas.Width(), canvas.Height(), [&](platform::Canvas& c) { PaintPlots(input_, view_, c); }),
      canvas);
  // The labels need the window; without one, the paint ends with the picture.
  if (!ui_) return;
  // Only a changed text is set: setting a label over the frame asks for another paint.
  const AxisLabels axis = AxisLabelsFor(input_, view_, plotWidth_);
  if (ui_->GetText(kAxisLeft) != axis.left) ui_->SetText(kAxisLeft, axis.left);
  if (ui_->GetText(kAxisRight) != axis.right) ui_->SetText(kAxisRight, axis.right);
}

}  // namespace ombral
