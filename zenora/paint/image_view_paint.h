// The image view (frame 1001): the photograph decimated into the view from the view matrices of
// the last pass, or at full resolution around the disc with the scroll offsets, each pixel in its
// colour from the pixel-colour table.
#pragma once
#include "platform/core/canvas.h"
#include "zenora/paint/pixel_colour.h"
#include "zenora/paint/view_paint_input.h"

namespace zenora {

// Clears the whole canvas to a white area framed with the chart pen, then, once a pass has filled
// the view buffers, draws the view. Returns the area painted: the canvas itself, whose size is
// the view size that the next pass divides the disc by.
PaintedArea PaintImageView(const ViewPaintInput& input, platform::Canvas& canvas);

// The pixel-colour rule of the views: colour coding needs the image classified.
PixelColourRule ViewColourRule(const ViewPaintInput& input);

}  // namespace zenora
