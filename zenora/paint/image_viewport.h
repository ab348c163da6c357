// Where the photograph lies in the image view: its zoom (view pixels per image pixel, the same
// along both axes so that the hemisphere stays a circle), its pan, the mapping between view and
// image coordinates, and the scroll bars that show the visible part.
//
// View coordinates are pixels of the area the photograph is drawn in, (0, 0) its top-left
// corner; image coordinates are the photograph's pixels, pixel (x, y) covering x..x + 1. The view
// pixel (u, v) shows the image pixel under its centre (u + 0.5, v + 0.5).
//
// Along an axis where the zoomed photograph is smaller than the view it is centred (the letterbox
// around it is no part of the photograph); along an axis where it is larger it always covers the
// view, so a pan stops at the photograph's edges.
#pragma once

namespace zenora {

// The zoom range: a 24 MP photograph fits a view of a few hundred pixels at about 1/16; at 32 a
// pixel is large enough to read its colour among its neighbours.
inline constexpr double kSmallestZoom = 1.0 / 256.0;
inline constexpr double kLargestZoom = 32.0;
// Zoom in and out step through the powers of this factor (two steps double the zoom), so 1:1 is
// always one of the steps.
inline constexpr double kZoomStepFactor = 1.4142135623730951;

struct ViewPoint {
  double u = 0.0, v = 0.0;
};
struct ImagePoint {
  double x = 0.0, y = 0.0;
};

// A scroll bar over the zoomed photograph along one axis, in view pixels: it moves from 0 to
// maximum, its handle covers page of maximum + page (the visible part), and position is the
// first visible pixel. A photograph that fits along the axis gives maximum 0: the handle fills
// the bar.
struct ScrollBarState {
  int maximum = 0;
  int page = 1;
  int position = 0;
  friend bool operator==(const ScrollBarState&, const ScrollBarState&) = default;
};

class CImageViewport {
 public:
  // A new photograph size fits the photograph into the view; the same size keeps zoom and pan.
  void SetImage(int width, int height);
  // A new view size keeps the image point at the view's centre where it was (fitted views fit
  // again).
  void SetView(int width, int height);

  int ViewWidth() const { return viewWidth_; }
  int ViewHeight() const { return viewHeight_; }
  bool HasImage() const { return imageWidth_ > 0 && imageHeight_ > 0 && viewWidth_ > 0 && viewHeight_ > 0; }

  // The zoom that shows the whole photograph, as large as the view allows.
  double FitZoom() const;
  double Zoom() const { return zoom_; }
  // True while the view shows the whole photograph and follows the fit on a resize.
  bool Fitted() const { return fitted_; }

  void Fit();
  // The zoom becomes `zoom` (within the zoom range) and the image point under `pointer` stays
  // under it, as far as the photograph's edges allow.
  void ZoomAbout(double zoom, ViewPoint pointer);
  // One step up or down the ladder of kZoomStepFactor powers about the pointer; a step out stops
  // at the fit.
  void ZoomIn(ViewPoint pointer);
  void ZoomOut(ViewPoint pointer);
  // Wheel notches: positive in, negative out.
  void ZoomSteps(int steps, ViewPoint pointer);

  // A drag by (du, dv) view pixels: the photograph follows the pointer.
  void PanBy(double du, double dv);
  // A scroll bar moved to `position` (its first visible pixel).
  void ScrollHorizontally(int position);
  void ScrollVertically(int position);

  ScrollBarState Horizontal() const;
  ScrollBarState Vertical() const;

  ImagePoint ViewToImage(ViewPoint p) const;
  ViewPoint ImageToView(ImagePoint p) const;
  // View position of image point (0, 0): view u = OriginU() + x * Zoom().
  double OriginU() const { return originU_; }
  double OriginV() const { return originV_; }

 private:
  // Centres the photograph along an axis it does not fill, keeps it over the view along the others.
  void Settle();

  int imageWidth_ = 0, imageHeight_ = 0;
  int viewWidth_ = 0, viewHeight_ = 0;
  double zoom_ = 1.0;
  double originU_ = 0.0, originV_ = 0.0;
  bool fitted_ = true;
};

}  // namespace zenora
