// The pixels of a line by the Windows rule: from the start point up to, but not including, the
// end point, stepped by Bresenham's algorithm. Every canvas uses this one routine so that a
// drawing gives the same pixels on every surface.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {

// Inclusive pixel bounds.
struct PixelBox {
  int left, top, right, bottom;
};

// The square a pen of the given width paints around each pixel of a line: offsets from
// PenLow to PenHigh, i.e. -(width - 1) / 2 .. width / 2.
inline int PenLow(int width) { return -((width > 1 ? width : 1) - 1) / 2; }
inline int PenHigh(int width) { return (width > 1 ? width : 1) / 2; }

// Calls run(left, top, right, bottom) (inclusive bounds) for each straight piece of the line that
// falls into the clip box: horizontal or vertical runs of neighbouring pixels, in drawing order.
// Work is bounded by the clip box, not by the line: coordinates far outside the surface cost
// nothing (a slanted line longer than 32768 pixels is first cut to the neighbourhood of the box,
// which may move its pixels by one; such lines only arise from runaway values).
template <typename Run>
void LineRuns(int x0, int y0, int x1, int y1, PixelBox clip, Run run) {
  if (clip.right < clip.left || clip.bottom < clip.top) return;
  auto report = [&](long long l, long long t, long long r, long long b) {
    l = std::max<long long>(l, clip.left);
    t = std::max<long long>(t, clip.top);
    r = std::min<long long>(r, clip.right);
    b = std::min<long long>(b, clip.bottom);
    if (l <= r && t <= b) run(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b));
  };
  long long ax0 = x0, ay0 = y0, ax1 = x1, ay1 = y1;
  if (ax0 == ax1 && ay0 == ay1) return;
  if (ay0 == ay1) {  // horizontal: x0 up to the pixel before x1
    long long last = ax1 + (ax0 < ax1 ? -1 : 1);
    report(std::min(ax0, last), ay0, std::max(ax0, last), ay0);
    return;
  }
  if (ax0 == ax1) {  // vertical
    long long last = ay1 + (ay0 < ay1 ? -1 : 1);
    report(ax0, std::min(ay0, last), ax0, std::max(ay0, last));
    return;
  }
  if (std::max(std::llabs(ax1 - ax0), std::llabs(ay1 - ay0)) > 32768) {
    // Liang-Barsky against the clip box widened by two pixels; the cut ends lie outside the box,
    // so excluding the end point changes nothing visible.
    const double L = clip.left - 2.0, T = clip.top - 2.0, R = clip.right + 2.0, B = clip.bottom + 2.0;
    const double dx = static_cast<double>(ax1 - ax0), dy = static_cast<double>(ay1 - ay0);
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax0 - L, R - ax0, ay0 - T, B - ay0};
    for (int i = 0; i < 4; ++i) {
      if (p[i] == 0) {
        if (q[i] < 0) return;
        continue;
      }
      const double t = q[i] / p[i];
      if (p[i] < 0) t0 = std::max(t0, t);
      else t1 = std::min(t1, t);
    }
    if (t0 > t1) return;
    const long long nx0 = std::llround(ax0 + t0 * dx), ny0 = std::llround(ay0 + t0 * dy);
    if (t1 < 1) {
      ax1 = std::llround(ax0 + t1 * dx);
      ay1 = std::llround(ay0 + t1 * dy);
    }
    ax0 = nx0;
    ay0 = ny0;
  }
  const long long dx = std::llabs(ax1 - ax0), sx = ax0 < ax1 ? 1 : -1;
  const long long dy = -std::llabs(ay1 - ay0), sy = ay0 < ay1 ? 1 : -1;
  long long err = dx + dy;
  bool open = false;
  long long rx0 = 0, ry0 = 0, rx1 = 0, ry1 = 0;  // the open run, from (rx0, ry0) to (rx1, ry1)
  auto flush = [&] {
    if (open) report(std::min(rx0, rx1), std::min(ry0, ry1), std::max(rx0, rx1), std::max(ry0, ry1));
  };
  long long x = ax0, y = ay0;
  while (x != ax1 || y != ay1) {
    const bool extendsRow = open && y == ry0 && y == ry1 && x == rx1 + sx;
    const bool extendsColumn = open && x == rx0 && x == rx1 && y == ry1 + sy;
    if (extendsRow || extendsColumn) {
      rx1 = x;
      ry1 = y;
    } else {
      flush();
      open = true;
      rx0 = rx1 = x;
      ry0 = ry1 = y;
    }
    const long long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  flush();
}

// The clip box for the centre pixels of a line drawn with a pen of the given width on a surface
// of width x height pixels: a centre just outside still paints the edge.
inline PixelBox PenClip(int width, int height, int penWidth) {
  return {-PenHigh(penWidth), -PenHigh(penWidth), width - 1 - PenLow(penWidth), height - 1 - PenLow(penWidth)};
}

}  // namespace platform
