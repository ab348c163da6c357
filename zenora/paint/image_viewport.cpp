/*
 * Keeps the zoom and origin that place the photograph in the view. Fitting, zooming, panning,
 * scrolling and resizing each set a provisional origin and then pass it through one settling step,
 * which centres or clamps each axis separately. The scroll bar states are derived from the settled
 * origin on request and not stored.
 */
#include "zenora/paint/image_viewport.h"

#include <algorithm>
#include <cmath>

namespace zenora {
namespace {

// A zoom equal to a ladder step within this relative distance counts as that step, so that
// stepping from 1:1 goes to the next step and not to 1:1 again.
constexpr double kStepTolerance = 1e-9;

// Origin along one axis: centred when the photograph is no longer than the view, else within
// [view - length, 0] so that it covers the view.
double SettledOrigin(double origin, double length, int view) {
  // A length of 400 in a view of 600 gives origin 100; a length of 1000 is held to -400..0.
  // Returning early here also keeps the clamp's lower bound below its upper one.
  if (length <= view) return (view - length) / 2.0;
  return std::clamp(origin, view - length, 0.0);
}

ScrollBarState ScrollOf(double origin, double length, int view) {
  ScrollBarState s;
  const int whole = static_cast<int>(std::lround(length));
  s.page = std::max(view, 1);
  s.maximum = std::max(0, whole - view);
  // A centred photograph has a positive origin, which the clamp turns into position 0.
  s.position = std::clamp(static_cast<int>(std::lround(-origin)), 0, s.maximum);
  return s;
}

}  // namespace

void CImageViewport::SetImage(int width, int height) {
  if (width == imageWidth_ && height == imageHeight_) return;
  imageWidth_ = width;
  imageHeight_ = height;
  Fit();
}

void CImageViewport::SetView(int width, int height) {
  if (width == viewWidth_ && height == viewHeight_) return;
  // Must be read before the view size changes, while origin and size still belong together.
  const ImagePoint centre = ViewToImage({viewWidth_ / 2.0, viewHeight_ / 2.0});
  viewWidth_ = width;
  viewHeight_ = height;
  if (fitted_ || !HasImage()) {
    Fit();
    return;
  }
  originU_ = viewWidth_ / 2.0 - centre.x * zoom_;
  originV_ = viewHeight_ / 2.0 - centre.y * zoom_;
  Settle();
}

double CImageViewport::FitZoom() const {
  if (!HasImage()) return 1.0;
  const double zoom = std::min(static_cast<double>(viewWidth_) / imageWidth_, static_cast<double>(viewHeight_) / imageHeight_);
  return std::clamp(zoom, kSmallestZoom, kLargestZoom);
}

void CImageViewport::Fit() {
  zoom_ = FitZoom();
  fitted_ = true;
  // Settle centres any axis with room to spare. A photograph still too long at kSmallestZoom keeps
  // 0 and shows its left or top edge.
  originU_ = originV_ = 0.0;
  Settle();
}

void CImageViewport::ZoomAbout(double zoom, ViewPoint pointer) {
  if (!HasImage() || !(zoom > 0.0)) return;
  // Taken at the old zoom. With origin 0, doubling zoom 1 about u = 100 gives origin 100 - 100 x 2
  // = -100.
  const ImagePoint under = ViewToImage(pointer);
  zoom_ = std::clamp(zoom, kSmallestZoom, kLargestZoom);
  fitted_ = false;
  originU_ = pointer.u - under.x * zoom_;
  originV_ = pointer.v - under.y * zoom_;
  Settle();
}

void CImageViewport::ZoomIn(ViewPoint pointer) {
  // Zoom 1.5 lies at step 1.17, so the next is step 2, zoom 2.
  const double step = std::floor(std::log(zoom_) / std::log(kZoomStepFactor) + kStepTolerance) + 1.0;
  ZoomAbout(std::pow(kZoomStepFactor, step), pointer);
}

void CImageViewport::ZoomOut(ViewPoint pointer) {
  const double step = std::ceil(std::log(zoom_) / std::log(kZoomStepFactor) - kStepTolerance) - 1.0;
  const double zoom = std::pow(kZoomStepFactor, step);
  // Fit, unlike ZoomAbout, sets fitted_ again, so later resizes follow the fit.
  if (zoom <= FitZoom() * (1.0 + kStepTolerance)) {
    Fit();
    return;
  }
  ZoomAbout(zoom, pointer);
}

void CImageViewport::ZoomSteps(int steps, ViewPoint pointer) {
  for (; steps > 0; --steps) ZoomIn(pointer);
  for (; steps < 0; ++steps) ZoomOut(pointer);
}

void CImageViewport::PanBy(double du, double dv) {
  originU_ += du;
  originV_ += dv;
  // Along an axis with room to spare this recentres, so a drag has no effect there.
  Settle();
}

void CImageViewport::ScrollHorizontally(int position) {
  originU_ = -static_cast<double>(position);
  Settle();
}

void CImageViewport::ScrollVertically(int position) {
  originV_ = -static_cast<double>(position);
  Settle();
}

void CImageViewport::Settle() {
  originU_ = SettledOrigin(originU_, imageWidth_ * zoom_, viewWidth_);
  originV_ = SettledOrigin(originV_, imageHeight_ * zoom_, viewHeight_);
}

ScrollBarState CImageViewport::Horizontal() const { return ScrollOf(originU_, imageWidth_ * zoom_, viewWidth_); }
ScrollBarState CImageViewport::Vertical() const { return ScrollOf(originV_, imageHeight_ * zoom_, viewHeight_); }

ImagePoint CImageViewport::ViewToImage(ViewPoint p) const {
  // The divisor is never zero: zoom_ starts at 1 and is otherwise set to 1 or a value clamped to
  // the zoom range.
  return {(p.u - originU_) / zoom_, (p.v - originV_) / zoom_};
}

ViewPoint CImageViewport::ImageToView(ImagePoint p) const {
  return {originU_ + p.x * zoom_, originV_ + p.y * zoom_};
}

}  // namespace zenora
