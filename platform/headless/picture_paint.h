// Pictures painted by a dialog's own code, the same pixels wherever they are shown: painted into
// a raster canvas that writes its texts in the built-in picture font, then copied onto the canvas
// of the window (or of a dialog picture) or written to a file.
#pragma once
#include <functional>

#include "platform/core/canvas.h"
#include "platform/headless/raster_canvas.h"

namespace platform {

// A white raster of the size whose texts are drawn in the picture font.
RasterCanvas PictureCanvas(int width, int height);

// PictureCanvas(width, height) with paint run on it.
RasterCanvas PaintPicture(int width, int height, const std::function<void(Canvas&)>& paint);

// Copies every pixel of the picture onto the canvas, its top left corner at (0, 0).
void CopyPicture(const RasterCanvas& picture, Canvas& onto);

}  // namespace platform
