/*
 * Two constant tables and the rules that pick an image's geometry from them. A decoded image is
 * looked up by width and height, a raw file by its byte count; a matching row supplies message,
 * geometry and angle range together, while a miss falls back to a centred disc with the default
 * angles. No state is kept between calls, so they may come in any order.
 */
#include "zenora/image/camera.h"

#include <array>
#include <cmath>

#include "platform/core/cformat.h"

namespace zenora {
namespace {

// Row order matters: PresetOfGeometry returns an index into this table, and where two rows share
// an image size (2560 x 1920, 3008 x 2000) the earlier one wins a match by size alone.
constexpr std::array<CameraPreset, 6> kPresets{{
    {"CoolPix 990", {2048, 1360, 1500, 1024, 720}, true, 10.0f, 80.0f},
    {"CoolPix 4500", {2272, 1704, 1590, 1135, 860}, true, 10.0f, 80.0f},
    {"CoolPix 5000", {2560, 1920, 1416, 1305, 1006}, true, 10.0f, 80.0f},
    {"CoolPix 5700", {2560, 1920, 1520, 1290, 975}, false, 0.0f, 0.0f},
    {"Nikon D100/DX", {3008, 2000, 6076, 1504, 1000}, true, 5.0f, 30.0f},
    {"Nikon D50/DX ED 10.5 mm", {3008, 2000, 3333, 1504, 1000}, true, 5.0f, 54.0f},
}};

// The CoolPix 4500 row is also recognised 256 bytes longer, and its centre differs from the
// combo preset's on purpose: both are used as listed.
constexpr std::array<KnownImageSize, 8> kKnownSizes{{
    {4915200, 0, "Assuming digital camera image 2560x1920 pixels (CoolPix 5000)", {2560, 1920, 1416, 1305, 1006}, 10.0f, 80.0f},
    {3145728, 0, "Assuming digital camera image 2048x1536 pixels (CoolPix 990/995)", {2048, 1536, 1450, 1020, 790}, 10.0f, 80.0f},
    {2785280, 0, "Assuming digital camera image 2048x1360 pixels (CoolPix 990/995)", {2048, 1360, 1500, 1024, 720}, 10.0f, 80.0f},
    {3871488, 3871744, "Assuming digital camera image 2272*1704 pixels (CoolPix 4500)", {2272, 1704, 1590, 1120, 902}, 10.0f, 80.0f},
    {6016000, 0, "Assuming digital camera image 3008*2000 pixels (Nikon D50)", {3008, 2000, 3333, 1504, 1000}, 5.0f, 54.0f},
    {1920000, 0, "Assuming Pov-Ray Output 1600*1200 pixels (1.9 MP)", {1600, 1200, 1200, 800, 600}, 10.0f, 80.0f},
    {7680000, 0, "Assuming Pov-Ray Output 3200*2400 pixels (7.7 MP)", {3200, 2400, 2400, 1600, 1200}, 10.0f, 80.0f},
    {12000000, 0, "Assuming Pov-Ray Output 4000*3000 pixels (12MP)", {4000, 3000, 3000, 2000, 1500}, 10.0f, 80.0f},
}};

GeometryDecision FromKnownSize(const KnownImageSize& row) {
  GeometryDecision d;
  d.message = row.message;
  d.geometry = row.geometry;
  d.fromAngle = row.fromAngle;
  d.toAngle = row.toAngle;
  return d;
}

// A disc as wide as the image and centred in it.
GeometryDecision CentredDisc(int width, int height) {
  GeometryDecision d;
  // The disc takes the width even when the height is smaller: 1000 x 800 gives radius 500 around
  // row 400, so the disc runs past the top and bottom edges. Odd sizes truncate, 1001 giving
  // centre 500.
  d.geometry = {width, height, width, width / 2, height / 2};
  return d;
}

}  // namespace

std::span<const CameraPreset> CameraPresets() { return kPresets; }

int PresetOfGeometry(const CameraGeometry& g) {
  const auto same = [&g](const CameraGeometry& p) {
    return p.imageWidth == g.imageWidth && p.imageHeight == g.imageHeight && p.pixels180 == g.pixels180 &&
           p.centreX == g.centreX && p.centreY == g.centreY;
  };
  // The exact pass must finish before the size pass starts, or 3008 x 2000 with 3333 pixels would
  // stop at row 4 instead of its own row 5.
  for (std::size_t i = 0; i < kPresets.size(); ++i)
    if (same(kPresets[i].geometry)) return static_cast<int>(i);
  // A recognised 2272 x 1704 image has centre (1120, 902), which equals no preset, and gets index
  // 1 here.
  for (std::size_t i = 0; i < kPresets.size(); ++i)
    if (kPresets[i].geometry.imageWidth == g.imageWidth && kPresets[i].geometry.imageHeight == g.imageHeight)
      return static_cast<int>(i);
  return -1;
}
std::span<const KnownImageSize> KnownImageSizes() { return kKnownSizes; }

const KnownImageSize* FindKnownSizeByCount(std::int64_t pixelCount) {
  // Without the test against 0, a count of 0 would match the first row that has no second count.
  for (const auto& row : kKnownSizes)
    if (row.pixelCount == pixelCount || (row.otherPixelCount != 0 && row.otherPixelCount == pixelCount)) return &row;
  return nullptr;
}

const KnownImageSize* FindKnownSizeByShape(int width, int height) {
  for (const auto& row : kKnownSizes)
    if (row.geometry.imageWidth == width && row.geometry.imageHeight == height) return &row;
  return nullptr;
}

GeometryDecision DecideLibraryGeometry(int decodedWidth, int decodedHeight, int currentWidth, int currentHeight) {
  if (const KnownImageSize* row = FindKnownSizeByShape(decodedWidth, decodedHeight)) return FromKnownSize(*row);
  GeometryDecision d = CentredDisc(currentWidth, currentHeight);
  d.discAssumed = true;
  return d;
}

std::string AssumedDiscText(const CameraGeometry& g) {
  // The hex escape ends at the percent sign; a hex digit placed right after it would be read as
  // part of the escape.
  return platform::Format("no camera preset for %d\xD7%d: assuming a disc as wide as the image (pixels180 %d) "
                          "centred at (%d, %d)",
                          g.imageWidth, g.imageHeight, g.pixels180, g.centreX, g.centreY);
}

GeometryDecision DecideRawGeometry(std::int64_t pixelCount) {
  if (const KnownImageSize* row = FindKnownSizeByCount(pixelCount)) return FromKnownSize(*row);
  // A count that is no perfect square loses its remainder: 1000500 gives a side of 1000.
  const std::int64_t side = IntegerSquareRoot(pixelCount < 0 ? 0 : pixelCount);
  const int s = side > 2147483647 ? 2147483647 : static_cast<int>(side);
  GeometryDecision d = CentredDisc(s, s);
  d.message = "Assuming a square image";
  return d;
}

std::int64_t IntegerSquareRoot(std::int64_t n) {
  if (n <= 0) return 0;
  // A double carries 53 bits, so for large n the root may land beside the true integer; the loops
  // step it down or up.
  auto s = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
  while (s > 0 && s * s > n) --s;
  while ((s + 1) * (s + 1) <= n) ++s;
  return s;
}

}  // namespace zenora
