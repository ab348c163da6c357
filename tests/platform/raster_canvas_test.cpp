// Canvas drawing by the Windows pixel rules, on the headless raster (the Qt canvas shares the
// line routine and is compared with this raster in the GUI tests).
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/line_raster.h"
#include "platform/headless/raster_canvas.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

Pixels Painted(const platform::RasterCanvas& c) {
  Pixels p;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      if (!(c.Pixel(x, y) == platform::Rgb{255, 255, 255})) p.insert({x, y});
  return p;
}

Pixels Line(int x0, int y0, int x1, int y1, int pen = 1) {
  platform::RasterCanvas c(12, 12);
  c.SetPen(pen, {0, 0, 0});
  c.MoveTo(x0, y0);
  c.LineTo(x1, y1);
  return Painted(c);
}

TEST(RasterCanvas, LinesStopBeforeTheirEndPoint) {
  struct Case {
    const char* what;
    int x0, y0, x1, y1, pen;
    Pixels pixels;
  };
  const std::vector<Case> cases = {
      {"right", 1, 1, 4, 1, 1, {{1, 1}, {2, 1}, {3, 1}}},
      {"left", 4, 1, 1, 1, 1, {{4, 1}, {3, 1}, {2, 1}}},
      {"down", 2, 0, 2, 3, 1, {{2, 0}, {2, 1}, {2, 2}}},
      {"diagonal", 0, 0, 3, 3, 1, {{0, 0}, {1, 1}, {2, 2}}},
      {"shallow", 0, 0, 5, 2, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},  // the nearest pixel per column
      {"steep up", 1, 4, 2, 0, 1, {{1, 4}, {1, 3}, {2, 2}, {2, 1}}},
      {"zero length", 3, 3, 3, 3, 1, {}},
      {"one step", 3, 3, 4, 3, 1, {{3, 3}}},
      {"pen 2", 1, 1, 3, 1, 2, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}},  // a 2x2 square per pixel
      {"pen 3", 5, 5, 6, 5, 3, {{4, 4}, {5, 4}, {6, 4}, {4, 5}, {5, 5}, {6, 5}, {4, 6}, {5, 6}, {6, 6}}},
      {"clipped", -3, 0, 2, 0, 1, {{0, 0}, {1, 0}}},
      {"outside", 20, 20, 30, 25, 1, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Line(c.x0, c.y0, c.x1, c.y1, c.pen), c.pixels) << c.what;
}

TEST(RasterCanvas, RectangleIsOutlinedInsideAndKeepsThePosition) {
  platform::RasterCanvas c(10, 10, {9, 9, 9});
  c.SetPen(1, {255, 0, 0});
  c.MoveTo(0, 9);
  c.Rectangle(5, 5, 2, 1);  // corners in either order: x 2..4, y 1..4
  c.LineTo(3, 9);           // from the old position: (0..2, 9)
  const platform::Rgb red{255, 0, 0}, white{255, 255, 255}, back{9, 9, 9};
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool border = x >= 2 && x <= 4 && y >= 1 && y <= 4 && (x == 2 || x == 4 || y == 1 || y == 4);
      const bool inside = x == 3 && y >= 2 && y <= 3;
      const bool line = y == 9 && x <= 2;
      const platform::Rgb expected = border || line ? red : inside ? white : back;
      EXPECT_EQ(c.Pixel(x, y), expected) << x << "," << y;
    }
  c.FillWhiteRect(6, 6, 6, 9);  // empty: nothing
  EXPECT_EQ(c.Pixel(6, 6), back);
  c.FillWhiteRect(6, 6, 8, 7);
  EXPECT_EQ(c.Pixel(7, 6), white);
  EXPECT_EQ(c.Pixel(8, 6), back) << "the right edge is excluded";
}

TEST(LineRuns, FarCoordinatesCostNothingAndStayOnTheLine) {
  // A vertical line across two billion pixels paints exactly the visible column.
  platform::RasterCanvas c(8, 8);
  c.SetPen(1, {0, 0, 0});
  c.MoveTo(3, -2000000000);
  c.LineTo(3, 2000000000);
  Pixels column;
  for (int y = 0; y < 8; ++y) column.insert({3, y});
  EXPECT_EQ(Painted(c), column);
  // A far-reaching slanted line through the surface still passes through its middle.
  platform::RasterCanvas d(101, 101);
  d.SetPen(1, {0, 0, 0});
  d.MoveTo(-1000000 + 50, -1000000 + 50);
  d.LineTo(1000000 + 50, 1000000 + 50);
  for (int i = 0; i <= 100; ++i) EXPECT_EQ(d.Pixel(i, i), (platform::Rgb{0, 0, 0})) << i;
  // Extreme ends do not overflow.
  int runs = 0;
  platform::LineRuns(-2147483647 - 1, 0, 2147483647, 1, platform::PixelBox{0, 0, 9, 9},
                     [&](int, int, int, int) { ++runs; });
  EXPECT_GE(runs, 1);
}

TEST(RasterCanvas, RowOfPixelsPaintsWhatSetPixelPaints) {
  // Rows inside, across each edge, past both edges, off the surface, empty, and at ends where
  // x + count overflows an int.
  struct Case {
    const char* what;
    int x, y, count;
  };
  const std::vector<Case> cases = {
      {"inside", 2, 3, 5},        {"left edge", -3, 0, 6},   {"right edge", 7, 9, 6},
      {"both edges", -4, 5, 20},  {"above", 0, -1, 10},      {"below", 0, 10, 10},
      {"left of it", -20, 4, 5},  {"right of it", 10, 4, 3}, {"empty", 3, 3, 0},
      {"negative count", 3, 3, -2}, {"far right", 2147483600, 2, 100},
  };
  std::vector<platform::Rgb> row(100);
  for (size_t i = 0; i < row.size(); ++i)
    row[i] = {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i % 3 * 90)};
  for (const Case& c : cases) {
    platform::RasterCanvas byRow(10, 10, {1, 2, 3}), byPixel(10, 10, {1, 2, 3});
    const int count = std::min<int>(c.count, static_cast<int>(row.size()));
    byRow.DrawRgbRow(c.x, c.y, row.data(), count);
    for (int i = 0; i < count; ++i)
      if (c.x + static_cast<long long>(i) <= 2147483647) byPixel.SetPixel(c.x + i, c.y, row[static_cast<size_t>(i)]);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) EXPECT_EQ(byRow.Pixel(x, y), byPixel.Pixel(x, y)) << c.what << " at " << x << "," << y;
  }
}

}  // namespace
