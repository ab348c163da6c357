/*
 * Draws the photograph through a viewport and answers what lies under a point of it. Painting
 * first turns the viewport's origin and zoom into one image index per view column and row, then
 * walks the view rows, colouring each from the ring spans of its image row and a table built once
 * per paint. The probe goes the other way, from a view point to one image pixel, and works out its
 * ring and angles directly. Both refuse to read the image until the same check on its presence and
 * size has passed.
 */
#include "zenora/paint/image_view_paint.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "zenora/analysis/row_spans.h"
#include "zenora/image/geometry.h"

namespace zenora {
namespace {

constexpr platform::Rgb kWhite{255, 255, 255};

bool HasPhoto(const ViewPaintInput& input) {
  // The extents are tested for being positive before the size test, because a negative one cast to
  // size_t would become a huge number. The product is formed in size_t so that it does not
  // overflow int.
  return input.imageProcessed && input.workImage != nullptr && input.imageWidth > 0 && input.imageHeight > 0 &&
         input.workImageSize >= static_cast<std::size_t>(input.imageWidth) * static_cast<std::size_t>(input.imageHeight);
}

PassGeometry RingGeometry(const ViewPaintInput& input) {
  PassGeometry g;
  g.centreX = input.centreX;
  g.centreY = input.centreY;
  g.pixels180 = input.pixels180;
  g.ringCount = PaintRingCount(input);
  g.lens = input.lens;
  return g;
}

// Image index (column or row) shown by each view pixel along one axis, -1 beyond the photograph.
std::vector<int> SampledIndices(int viewExtent, double origin, double zoom, int imageExtent) {
  std::vector<int> indices(static_cast<std::size_t>(std::max(viewExtent, 0)));
  for (int i = 0; i < viewExtent; ++i) {
    // Floor, not truncation, keeps the letterbox apart from index 0. With origin 10 and zoom 2,
    // view pixel 9 gives (9.5 - 10) / 2 = -0.25, which floors to -1 (outside), while truncation
    // would repeat column 0 there. Pixel 10 gives 0.25, so index 0. The range is tested on the
    // double, before the cast.
    const double at = std::floor((i + 0.5 - origin) / zoom);
    indices[static_cast<std::size_t>(i)] = at >= 0.0 && at < imageExtent ? static_cast<int>(at) : -1;
  }
  return indices;
}

// One view row of the photograph: the image row's ring spans walked along with the (increasing)
// sampled columns.
void FillPhotoRow(const ViewPaintInput& input, const PixelColourTable& table, const std::vector<int>& columns,
                  const std::uint8_t* greys, const std::array<RingSpan, kMaxRowSpans>& spans, int spanCount,
                  std::vector<platform::Rgb>& row) {
  // The span cursor only moves forward, which needs spans ordered left to right and columns that
  // do not decrease. The -1 entries at either end are skipped before they reach it. Both span ends
  // are inclusive.
  int s = 0;
  for (std::size_t u = 0; u < columns.size(); ++u) {
    const int x = columns[u];
    if (x < 0) {
      row[u] = input.viewBackground;
      continue;
    }
    while (s < spanCount && spans[static_cast<std::size_t>(s)].x1 < x) ++s;
    const bool inRing = s < spanCount && spans[static_cast<std::size_t>(s)].x0 <= x;
    if (!inRing) {
      row[u] = kOutsideRingsColour;
      continue;
    }
    const PaintColour& c = table.At(spans[static_cast<std::size_t>(s)].ring, greys[x]);
    row[u] = c.drawn ? c.rgb : kWhite;
  }
}

}  // namespace

int ViewportExtent(int canvasExtent) { return std::max(0, canvasExtent - 2 * kImageViewInset); }

PixelColourRule ViewColourRule(const ViewPaintInput& input) {
  PixelColourRule rule;
  rule.colourCoded = input.gapsColourCoded && input.classified;
  rule.specialMode = input.specialMode;
  rule.selectedRing = input.selectedRing;
  rule.ringCount = PaintRingCount(input);
  rule.minThreshold = input.minThreshold;
  rule.maxThreshold = input.maxThreshold;
  rule.gamma = input.gamma;
  return rule;
}

PaintedArea PaintImageView(const ViewPaintInput& input, platform::Canvas& canvas) {
  const PaintedArea area{0, 0, canvas.Width(), canvas.Height()};
  canvas.SetPen(1, input.chartPenColour);
  canvas.Rectangle(area.left, area.top, area.right, area.bottom);
  if (!HasPhoto(input)) return area;
  const int width = ViewportExtent(area.Width()), height = ViewportExtent(area.Height());
  if (width == 0 || height == 0) return area;

  CImageViewport fitted;
  fitted.SetView(width, height);
  fitted.SetImage(input.imageWidth, input.imageHeight);
  // Only origin and zoom are taken from the viewport. The loops are sized by the canvas and the
  // indices bounded by the input's image size, so a viewport set up for other sizes cannot lead to
  // a read outside the image.
  const CImageViewport& viewport = input.viewport != nullptr ? *input.viewport : fitted;

  const PixelColourTable table(ViewColourRule(input));
  const RingRowFinder rings(RingGeometry(input));
  const std::vector<int> columns = SampledIndices(width, viewport.OriginU(), viewport.Zoom(), input.imageWidth);
  const std::vector<int> rows = SampledIndices(height, viewport.OriginV(), viewport.Zoom(), input.imageHeight);
  const std::vector<platform::Rgb> background(static_cast<std::size_t>(width), input.viewBackground);
  std::vector<platform::Rgb> row(static_cast<std::size_t>(width));
  std::array<RingSpan, kMaxRowSpans> spans{};
  // No image row is -1, so the first row on the photograph always fills the buffer.
  int spanRow = -1, spanCount = 0;
  for (int v = 0; v < height; ++v) {
    const int y = rows[static_cast<std::size_t>(v)];
    const int canvasY = kImageViewInset + v;
    if (y < 0) {
      // Letterbox rows have a buffer of their own, which leaves the last photograph row intact for
      // reuse.
      canvas.DrawRgbRow(kImageViewInset, canvasY, background.data(), width);
      continue;
    }
    if (y != spanRow) {  // zoomed in, consecutive view rows show the same image row
      spanCount = rings.Spans(y, input.imageWidth, spans);
      spanRow = y;
      FillPhotoRow(input, table, columns, input.workImage + static_cast<std::size_t>(y) * input.imageWidth, spans,
                   spanCount, row);
    }
    canvas.DrawRgbRow(kImageViewInset, canvasY, row.data(), width);
  }
  return area;
}

PixelProbe ProbePixel(const ViewPaintInput& input, const CImageViewport& viewport, ViewPoint point) {
  PixelProbe probe;
  if (!HasPhoto(input) || !viewport.HasImage()) return probe;
  const ImagePoint at = viewport.ViewToImage(point);
  const double x = std::floor(at.x), y = std::floor(at.y);
  // Tested after the floor, so a point at -0.3 becomes -1 and is refused instead of truncating to
  // pixel 0. The negated form also refuses coordinates that are not a number.
  if (!(x >= 0.0 && x < input.imageWidth && y >= 0.0 && y < input.imageHeight)) return probe;
  probe.onPhoto = true;
  probe.x = static_cast<int>(x);
  probe.y = static_cast<int>(y);
  probe.grey = input.workImage[static_cast<std::size_t>(probe.y) * input.imageWidth + probe.x];
  const std::int64_t dx = static_cast<std::int64_t>(probe.x) - input.centreX;
  const std::int64_t dy = static_cast<std::int64_t>(probe.y) - input.centreY;
  const LensProjection lens(input.pixels180, input.lens);
  probe.zenith = lens.ZenithAngle(PixelRadius(dx, dy));
  probe.azimuth = dx == 0 && dy == 0 ? std::nan("") : PixelAzimuth(dx, dy);
  probe.ring = RingOfPixel(dx, dy, PaintRingCount(input), lens);
  return probe;
}

}  // namespace zenora
