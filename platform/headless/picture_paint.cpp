/*
 * Paints drawings into an off-screen raster that uses the built-in font, and copies finished
 * rasters to other canvases row by row.
 */
#include "platform/headless/picture_paint.h"

#include <vector>

#include "platform/headless/picture_font.h"

namespace platform {

RasterCanvas PictureCanvas(int width, int height) {
  RasterCanvas canvas(width, height);
  // The canvas draws through this pointer later, so the font must outlive it; Embedded() returns a
  // static object, which does.
  canvas.SetFont(&PictureFont::Embedded());
  return canvas;
}

RasterCanvas PaintPicture(int width, int height, const std::function<void(Canvas&)>& paint) {
  RasterCanvas canvas = PictureCanvas(width, height);
  paint(canvas);
  return canvas;
}

void CopyPicture(const RasterCanvas& picture, Canvas& onto) {
  int w = 0, h = 0;
  picture.RasterSize(w, h);
  std::vector<Rgb> row(static_cast<size_t>(w > 0 ? w : 0));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) row[static_cast<size_t>(x)] = picture.Pixel(x, y);
    onto.DrawRgbRow(0, y, row.data(), w);
  }
}

}  // namespace platform
