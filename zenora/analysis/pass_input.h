// What an analysis pass reads: the working image and the hemisphere geometry.
#pragma once
#include <cstdint>
#include <functional>

#include "zenora/image/lens_projection.h"
#include "zenora/image/saturation_mask.h"

namespace zenora {

struct PassImage {
  const std::uint8_t* work = nullptr;  // grey level of (x, y) at y x width + x
  // Bit y x width + x: the red byte of the same pixel is saturated (saturation_mask.h); none
  // saturated for raw images, and without a mask.
  const MaskWord* saturated = nullptr;
  int width = 0;
  int height = 0;
};

struct PassGeometry {
  int centreX = 0;
  int centreY = 0;
  int pixels180 = 0;
  int ringCount = 10;
  int sectorWidth = 5;
  const LensCurve* lens = nullptr;  // none: the equidistant lens

  LensProjection Lens() const { return LensProjection(pixels180, lens); }
};

// Called once per image row, before the row is read (the progress bar advances).
using RowTick = std::function<void()>;

// The image window that the decimated view copies: the disc's bounding square when the disc fits
// the image width, else a window of the image's size around the centre (bounds inclusive).
struct ViewWindow {
  std::int64_t left = 0;
  std::int64_t right = -1;
  std::int64_t top = 0;
  std::int64_t bottom = -1;
  double scale = 1.0;  // image pixels per view cell
};

ViewWindow DisplayWindow(int imageWidth, int imageHeight, int centreX, int centreY, int pixels180);

}  // namespace zenora
