// The two framed views: the image view (ImageView) and the chart view (ChartView), and the
// sliders that scroll the full-resolution image view.
#include "zenora/app/control_ids.h"
#include "zenora/app/zenora_dlg.h"

namespace zenora {

void CZenoraDlg::OnPaint(int controlId, platform::Canvas& canvas) {
  if (controlId != ids::kImageView && controlId != ids::kChartView) return;
  const int w = canvas.Width();
  const int h = canvas.Height();
  ViewRect& rect = controlId == ids::kImageView ? imageViewRect_ : chartViewRect_;
  rect = {0, 0, w, h};
  if (controlId == ids::kImageView) {
    viewWidth_ = w;
    viewHeight_ = h;
  }
  // A white area inside a frame drawn with the chart pen.
  canvas.FillWhiteRect(0, 0, w, h);
  canvas.SetPen(1, chartPenColour_);
  canvas.MoveTo(0, 0);
  canvas.LineTo(w - 1, 0);
  canvas.LineTo(w - 1, h - 1);
  canvas.LineTo(0, h - 1);
  canvas.LineTo(0, 0);
}

void CZenoraDlg::OnViewOffsetXReleased() {
  const int pixels180 = fields_.pixels180;
  ui().SliderSetRange(ids::kViewOffsetX, 0, pixels180 - viewWidth_);
  viewOffsetX_ = ui().SliderPos(ids::kViewOffsetX);
  ui().RepaintNow();
}

void CZenoraDlg::OnViewOffsetYReleased() {
  const int pixels180 = fields_.pixels180;
  ui().SliderSetRange(ids::kViewOffsetY, 0, pixels180 + pixels180 / 9 - viewHeight_);
  viewOffsetY_ = ui().SliderPos(ids::kViewOffsetY);
  ui().RepaintNow();
}

}  // namespace zenora
