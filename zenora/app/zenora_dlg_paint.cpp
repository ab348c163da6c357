// The two framed views: the image view (ImageView) with its zoom, pan, scroll bars and status
// line, and the chart view (ChartView).
#include "zenora/app/control_ids.h"
#include "zenora/app/view_status_text.h"
#include "zenora/app/zenora_app.h"
#include "zenora/app/zenora_dlg.h"
#include "zenora/paint/chart_paint.h"
#include "zenora/paint/image_view_paint.h"
#include "platform/headless/picture_paint.h"

namespace zenora {

// What a repaint reads: the geometry, ring count and gamma as the fields last read them, the
// thresholds, image and last pass's buffers from the session, and the dialog's own toggles.
ViewPaintInput CZenoraDlg::PaintInput() const {
  ViewPaintInput in;
  const PlaneBytes& image = session_.WorkImage();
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
  in.histogramLog = fields_.histogramLog;
  in.chart = chartMode_;
  in.selectedRing = selectedRing_;
  in.viewport = &viewport_;
  in.viewBackground = CZenoraApp::kBackground;
  in.chartPenColour = chartPenColour_;
  in.maxMarkerColour = maxMarkerColour_;
  in.minMarkerColour = minMarkerColour_;
  return in;
}

void CZenoraDlg::OnPaint(int controlId, platform::Canvas& canvas) {
  if (controlId != ids::kImageView && controlId != ids::kChartView) return;
  if (controlId == ids::kImageView) {
    FollowImage(canvas.Width(), canvas.Height());
    const PaintedArea area = PaintImageView(PaintInput(), canvas);
    imageViewRect_ = {area.left, area.top, area.right, area.bottom};
    viewWidth_ = area.Width();
    viewHeight_ = area.Height();
    ShowZoom();
  } else {
    // Painted as a picture and copied: the window shows the pixels `zenora --chart` writes.
    ViewPaintInput chart = PaintInput();
    chart.photoName = session_.InputFileName();
    PaintedArea area;
    platform::CopyPicture(platform::PaintPicture(canvas.Width(), canvas.Height(),
                                                 [&](platform::Canvas& c) { area = PaintChart(chart, c); }),
                          canvas);
    chartViewRect_ = {area.left, area.top, area.right, area.bottom};
  }
}

// The viewport takes the view's size and the photograph's: a photograph of another size is
// fitted, one of the same size keeps the zoom and pan.
void CZenoraDlg::FollowImage(int canvasWidth, int canvasHeight) {
  viewport_.SetView(ViewportExtent(canvasWidth), ViewportExtent(canvasHeight));
  if (session_.ImageProcessed()) viewport_.SetImage(fields_.imageWidth, fields_.imageHeight);
}

// The scroll bars' handles show the visible part, the zoom label the zoom, and "Full Resolution"
// is ticked exactly at 1:1.
void CZenoraDlg::ShowZoom() {
  platform::Ui& u = ui();
  const ScrollBarState h = viewport_.Horizontal(), v = viewport_.Vertical();
  const auto shows = [&u](int id, const ScrollBarState& s) {
    const platform::ControlState& c = u.State(id);
    return c.rangeLow == 0 && c.rangeHigh == s.maximum && c.page == s.page && c.position == s.position;
  };
  if (!shows(ids::kViewOffsetX, h)) u.ScrollBarSet(ids::kViewOffsetX, h.maximum, h.page, h.position);
  if (!shows(ids::kViewOffsetY, v)) u.ScrollBarSet(ids::kViewOffsetY, v.maximum, v.page, v.position);
  const bool processed = session_.ImageProcessed() && viewport_.HasImage();
  const std::string zoom = processed ? ZoomText(viewport_.Zoom()) : std::string();
  if (u.GetText(ids::kZoomLabel) != zoom) u.SetText(ids::kZoomLabel, zoom);
  const bool actual = processed && viewport_.Zoom() == 1.0;
  if (fields_.fullResolution != actual || u.GetCheck(ids::kFullResolution) != actual) {
    fields_.fullResolution = actual;
    u.SetCheck(ids::kFullResolution, actual);
  }
}

ViewPoint CZenoraDlg::ViewCentre() const { return {viewport_.ViewWidth() / 2.0, viewport_.ViewHeight() / 2.0}; }

// The viewport changed: the view painted again (its paint shows the zoom and the scroll bars).
void CZenoraDlg::ViewMoved() {
  ui().RepaintNow(ids::kImageView);
  ShowZoom();
  ShowPixelStatus();
}

// The view's size as last laid out, for the handlers (a paint takes its canvas's); the zoom and
// the scroll bars shown as they then stand.
void CZenoraDlg::FollowFrame() {
  int width = 0, height = 0;
  ui().FrameSize(ids::kImageView, width, height);
  FollowImage(width, height);
  ShowZoom();
}

void CZenoraDlg::OnZoomButton(int id) {
  FollowFrame();
  if (!session_.ImageProcessed()) return;
  switch (id) {
    case ids::kZoomFit: viewport_.Fit(); break;
    case ids::kZoomActual: viewport_.ZoomAbout(1.0, ViewCentre()); break;
    case ids::kZoomOut: viewport_.ZoomOut(ViewCentre()); break;
    default: viewport_.ZoomIn(ViewCentre()); break;
  }
  ViewMoved();
}

// "Full Resolution" is the 1:1 zoom about the view's centre; cleared, the photograph is fitted.
void CZenoraDlg::OnFullResolution() {
  FollowFrame();
  fields_.fullResolution = !fields_.fullResolution;
  if (fields_.fullResolution) viewport_.ZoomAbout(1.0, ViewCentre());
  else viewport_.Fit();
  ui().SetCheck(ids::kFullResolution, fields_.fullResolution);
  ui().RepaintNow();
  ShowZoom();
}

void CZenoraDlg::OnViewScrolled(int id) {
  const int position = ui().SliderPos(id);  // before the bars are shown again from the viewport
  FollowFrame();
  if (id == ids::kViewOffsetX) viewport_.ScrollHorizontally(position);
  else viewport_.ScrollVertically(position);
  ViewMoved();
}

// The wheel zooms about the pointer; a drag with the left button pans; every move says what lies
// under the pointer.
void CZenoraDlg::OnPointer(int controlId, const platform::PointerEvent& event) {
  if (controlId != ids::kImageView) return;
  FollowFrame();
  using platform::PointerAction;
  const ViewPoint at{event.x - kImageViewInset + 0.5, event.y - kImageViewInset + 0.5};
  pointer_ = event.action == PointerAction::Leave ? std::nullopt : std::optional<ViewPoint>(at);
  switch (event.action) {
    case PointerAction::Press:
      dragFrom_ = at;
      break;
    case PointerAction::Release:
      dragFrom_.reset();
      break;
    case PointerAction::Move:
      if (dragFrom_ && event.leftButton && session_.ImageProcessed()) {
        viewport_.PanBy(at.u - dragFrom_->u, at.v - dragFrom_->v);
        dragFrom_ = at;
        return ViewMoved();
      }
      if (!event.leftButton) dragFrom_.reset();
      break;
    case PointerAction::Wheel:
      if (!session_.ImageProcessed()) break;
      viewport_.ZoomSteps(event.wheelSteps, at);
      return ViewMoved();
    case PointerAction::Leave:
      dragFrom_.reset();
      break;
  }
  ShowPixelStatus();
}

void CZenoraDlg::ShowPixelStatus() {
  const std::string text = pointer_ ? PixelStatusText(ProbePixel(PaintInput(), viewport_, *pointer_)) : std::string();
  if (ui().GetText(ids::kViewStatus) != text) ui().SetText(ids::kViewStatus, text);
}

}  // namespace zenora
