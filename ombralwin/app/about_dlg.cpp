/*
 * Lays out the About box and draws its pictures as lines scaled to the canvas. The constructor and
 * OnPaint share the control ids, so a picture needs both a Frame in the template and a branch in
 * OnPaint.
 */
#include "ombralwin/app/about_dlg.h"

#include <algorithm>
#include <cmath>

#include "ombralwin/analysis/analysis_settings.h"
#include "ombralwin/app/control_ids.h"

namespace ombral {
namespace {

using platform::ControlKind;

constexpr platform::Rgb kSunColour{230, 170, 20};
constexpr platform::Rgb kLeafColour{40, 120, 40};
constexpr platform::Rgb kTrunkColour{110, 70, 30};
constexpr platform::Rgb kTraceColour{30, 60, 160};

// The circle is 36 chords of 10 degrees (0.1745 radians), each ending where the next starts. On a
// 100 by 100 canvas r is 20 and the rays run from 28 to 40, inside the half side of 50.
void PaintSun(platform::Canvas& c) {
  const int cx = c.Width() / 2, cy = c.Height() / 2;
  const int r = std::min(c.Width(), c.Height()) / 5;
  c.SetPen(2, kSunColour);
  for (int angle = 0; angle < 360; angle += 10) {
    const double a = angle * 0.017453292222222222;
    c.MoveTo(cx + static_cast<int>(r * std::cos(a)), cy + static_cast<int>(r * std::sin(a)));
    c.LineTo(cx + static_cast<int>(r * std::cos(a + 0.1745)), cy + static_cast<int>(r * std::sin(a + 0.1745)));
  }
  for (int angle = 0; angle < 360; angle += 45) {
    const double a = angle * 0.017453292222222222;
    c.MoveTo(cx + static_cast<int>(1.4 * r * std::cos(a)), cy + static_cast<int>(1.4 * r * std::sin(a)));
    c.LineTo(cx + static_cast<int>(2.0 * r * std::cos(a)), cy + static_cast<int>(2.0 * r * std::sin(a)));
  }
}

void PaintCanopy(platform::Canvas& c) {
  const int w = c.Width(), h = c.Height();
  c.SetPen(3, kTrunkColour);
  c.MoveTo(w / 2, h - 3);
  c.LineTo(w / 2, h / 2);
  c.SetPen(2, kLeafColour);
  // Each tier starts h/8 below the last and is h/4 tall, so neighbours overlap by half. At w = 120
  // the half widths are 20, 30, 40 and 50, which stay inside the canvas.
  for (int i = 0; i < 4; ++i) {  // stacked crown tiers
    const int top = 3 + i * h / 8, base = top + h / 4, half = (i + 2) * w / 12;
    c.MoveTo(w / 2, top);
    c.LineTo(w / 2 - half, base);
    c.LineTo(w / 2 + half, base);
    c.LineTo(w / 2, top);
  }
}

void PaintTransect(platform::Canvas& c) {
  const int w = c.Width(), h = c.Height();
  c.SetPen(1, kTraceColour);
  // Shade with sun flecks: a low line broken by a few tall gaps.
  const int flecks[] = {0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0};
  const int n = static_cast<int>(sizeof flecks / sizeof flecks[0]);
  c.MoveTo(2, h - 4);
  for (int i = 0; i < n; ++i) {
    // Multiplying before dividing keeps the rounding from adding up: the last point lands exactly
    // on w - 2.
    const int x = 2 + (i + 1) * (w - 4) / n;
    // y grows downwards, so 4 is a tall peak; i % 3 ripples the shade line by up to 2 pixels.
    c.LineTo(x, flecks[i] ? 4 : h - 4 - (i % 3));
  }
}

}  // namespace

CAboutDlg::CAboutDlg() {
  template_ = {ids::kAboutDialog, kAboutCaption, 214, 96, {}, false, 8};
  auto add = [this](int id, ControlKind kind, const char* caption, int x, int y, int w, int h) {
    template_.controls.push_back({id, kind, caption, x, y, w, h});
  };
  add(ids::kAboutPictureSun, ControlKind::Frame, "", 8, 8, 40, 40);
  add(ids::kAboutPictureCanopy, ControlKind::Frame, "", 54, 8, 40, 40);
  add(ids::kAboutPictureTransect, ControlKind::Frame, "", 100, 8, 60, 40);
  add(platform::kStaticId, ControlKind::Label, "OmbralWin", 8, 56, 150, 8);
  add(ids::kAboutVersion, ControlKind::Label, kVersionText, 8, 66, 150, 8);
  add(platform::kStaticId, ControlKind::Label, kCopyrightLine, 8, 78, 160, 8);
  add(platform::kIdOk, ControlKind::DefPushButton, "OK", 168, 8, 38, 14);
}

void CAboutDlg::OnPaint(int controlId, platform::Canvas& canvas) {
  if (controlId == ids::kAboutPictureSun) PaintSun(canvas);
  if (controlId == ids::kAboutPictureCanopy) PaintCanopy(canvas);
  if (controlId == ids::kAboutPictureTransect) PaintTransect(canvas);
}

}  // namespace ombral
