// The two framed views: the image view (ImageView) and the chart view (ChartView), and the
// sliders that scroll the full-resolution image view.
#include "zenora/app/control_ids.h"
#include "zenora/app/zenora_dlg.h"
#include "zenora/paint/chart_paint.h"
#include "zenora/paint/decimation.h"
#include "zenora/paint/image_view_paint.h"
#include "platform/headless/picture_paint.h"

namespace zenora {

// What a repaint reads: the geometry, ring count and gamma as the fields last read them, the
// thresholds, image and last pass's buffers from the session, and the dialog's own toggles.
ViewPaintInput CZenoraDlg::PaintInput() const {
  ViewPaintInput in;
  const std::vector<std::uint8_t>& image = session_.WorkImage();
  in.workImage = image.data();
  in.workImageSize = image.size();
  in.imageWidth = fields_.imageWidth;
  in.imageHeight = fields_.imageHeight;
  in.centreX = fields_.centreX;
  in.centreY = fields_.centreY;
  in.pixels180 = fields_.pixels180;
  in.lens = session_.Lens();
  in.ringCount = fields_.ringCount;
  in.minThreshold = session_.MinThresholds();
  in.maxThreshold = session_.MaxThresholds();
  in.gamma = fields_.gamma;
  in.viewValues = &session_.ViewValues();
  in.viewRing = &session_.ViewRings();
  in.viewScale = session_.ViewScale();
  in.tables = &session_.Tables();
  in.imageProcessed = session_.ImageProcessed();
  in.classified = session_.Classified();
  in.gapsColourCoded = fields_.gapsColourCoded;
  in.specialMode = fields_.specialMode;
  in.fullResolution = fields_.fullResolution;
  in.histogramLog = fields_.histogramLog;
  in.chart = chartMode_;
  in.selectedRing = selectedRing_;
  in.viewOffsetX = viewOffsetX_;
  in.viewOffsetY = viewOffsetY_;
  in.chartPenColour = chartPenColour_;
  in.maxMarkerColour = maxMarkerColour_;
  in.minMarkerColour = minMarkerColour_;
  return in;
}

void CZenoraDlg::OnPaint(int controlId, platform::Canvas& canvas) {
  if (controlId != ids::kImageView && controlId != ids::kChartView) return;
  const ViewPaintInput input = PaintInput();
  if (controlId == ids::kImageView) {
    const PaintedArea area = PaintImageView(input, canvas);
    imageViewRect_ = {area.left, area.top, area.right, area.bottom};
    viewWidth_ = area.Width();
    viewHeight_ = area.Height();
  } else {
    // Painted as a picture and copied: the window shows the pixels `zenora --chart` writes.
    ViewPaintInput chart = input;
    chart.photoName = session_.InputFileName();
    PaintedArea area;
    platform::CopyPicture(platform::PaintPicture(canvas.Width(), canvas.Height(),
                                                 [&](platform::Canvas& c) { area = PaintChart(chart, c); }),
                          canvas);
    chartViewRect_ = {area.left, area.top, area.right, area.bottom};
  }
}

void CZenoraDlg::OnViewOffsetXReleased() {
  ui().SliderSetRange(ids::kViewOffsetX, 0, HorizontalOffsetRangeTop(fields_.pixels180, viewWidth_));
  viewOffsetX_ = ui().SliderPos(ids::kViewOffsetX);
  ui().RepaintNow();
}

void CZenoraDlg::OnViewOffsetYReleased() {
  ui().SliderSetRange(ids::kViewOffsetY, 0, VerticalOffsetRangeTop(fields_.pixels180, viewHeight_));
  viewOffsetY_ = ui().SliderPos(ids::kViewOffsetY);
  ui().RepaintNow();
}

}  // namespace zenora
