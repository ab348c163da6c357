// The image view (frame 1001): the photograph with its true aspect ratio at the viewport's zoom
// and pan (fitted and letterboxed by default), each pixel in its colour from the pixel-colour
// table by its grey level and its analysis ring, the view around the photograph in the window's
// background; and what the status line says of the pixel under the pointer.
#pragma once
#include <cmath>

#include "platform/core/canvas.h"
#include "zenora/paint/image_viewport.h"
#include "zenora/paint/pixel_colour.h"
#include "zenora/paint/view_paint_input.h"

namespace zenora {

// The photograph is drawn inside the frame line: view pixel (u, v) of the viewport is canvas
// pixel (u + kImageViewInset, v + kImageViewInset), and the viewport is the canvas less the
// frame on each side.
inline constexpr int kImageViewInset = 1;
int ViewportExtent(int canvasExtent);

// Before the first pass (or without an image) the whole canvas is a white area framed with the
// chart pen. Then the frame, and inside it the photograph through input.viewport (or, without
// one, fitted into the view): pixels in no ring in kOutsideRingsColour, pixels the colour rule
// leaves undrawn white, the view beyond the photograph's edges in input.viewBackground. Each
// view pixel samples the image pixel under its centre: a repaint reads one image pixel per view
// pixel whatever the zoom, never the whole photograph. Returns the area painted (the canvas).
PaintedArea PaintImageView(const ViewPaintInput& input, platform::Canvas& canvas);

// The pixel-colour rule of the views: colour coding needs the image classified.
PixelColourRule ViewColourRule(const ViewPaintInput& input);

// The image pixel under a viewport point, for the status line: its column and row, grey level,
// zenith angle by the lens (degrees), azimuth (degrees clockwise from the top of the image, not
// a number at the centre) and analysis ring (0..N-1, -1 in none). onPhoto is false off the
// photograph or before the first pass.
struct PixelProbe {
  bool onPhoto = false;
  int x = 0, y = 0;
  int grey = 0;
  double zenith = 0.0;
  double azimuth = std::nan("");
  int ring = -1;
};
PixelProbe ProbePixel(const ViewPaintInput& input, const CImageViewport& viewport, ViewPoint point);

}  // namespace zenora
