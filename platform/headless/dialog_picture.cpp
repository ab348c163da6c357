/*
 * Draws a dialog into a raster from its template's geometry and the current state held by the Ui.
 * PaintDialogPicture sizes the canvas, walks the controls in two passes and hands the visible ones
 * to PaintControl, which chooses the drawing by kind and leaves the inside of a Frame to the
 * dialog's OnPaint. WithTitleBar takes a finished picture and returns a taller copy with a bar on
 * top.
 */
#include "platform/headless/dialog_picture.h"

#include "platform/headless/bitmap_font.h"

namespace platform {
namespace {

struct PixelRect {
  int left, top, right, bottom;  // right and bottom excluded
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

PixelRect RectOf(const ControlTemplate& c) {
  const int left = DialogUnitsToPixels(c.x), top = DialogUnitsToPixels(c.y);
  // Position and size are rounded separately, so an edge can differ from the converted sum: x 1
  // and width 1 end at 1 + 1 = 2, while 2 units convert to 3.
  return {left, top, left + DialogUnitsToPixels(c.width), top + DialogUnitsToPixels(c.height)};
}

void Outline(RasterCanvas& canvas, const PixelRect& r, Rgb colour) {
  canvas.SetPen(1, colour);
  canvas.MoveTo(r.left, r.top);
  // Right and bottom are excluded, so the border lies one pixel inside them: a box from 0 to 10
  // has its lines at 0 and 9.
  canvas.LineTo(r.right - 1, r.top);
  canvas.LineTo(r.right - 1, r.bottom - 1);
  canvas.LineTo(r.left, r.bottom - 1);
  canvas.LineTo(r.left, r.top);
}

void Fill(RasterCanvas& canvas, const PixelRect& r, Rgb colour) {
  for (int y = r.top; y < r.bottom; ++y) {
    canvas.SetPen(1, colour);
    canvas.MoveTo(r.left, y);
    canvas.LineTo(r.right, y);
  }
}

// Controls with kStaticId take their caption from the template; the others ask the Ui, so text
// changed since the dialog was set up is shown.
std::string TextOf(const ControlTemplate& c, const Ui& ui) { return c.id == kStaticId ? c.caption : ui.GetText(c.id); }

bool Visible(const ControlTemplate& c, const Ui& ui) { return c.id == kStaticId ? !c.hidden : ui.State(c.id).visible; }

void PaintControl(DialogObject& dialog, const Ui& ui, const ControlTemplate& c, int pointSize,
                  const DialogPictureStyle& style, RasterCanvas& canvas) {
  const PixelRect r = RectOf(c);
  const int scale = TextScale(pointSize);
  const std::string text = TextOf(c, ui);
  switch (c.kind) {
    case ControlKind::Label:
      canvas.Text(r.left, r.top, text, pointSize);
      break;
    case ControlKind::GroupBox: {
      // The top line is lowered by half a text cell to run through the middle of the caption: 9 /
      // 2 = 4 pixels at scale 1.
      Outline(canvas, {r.left, r.top + kCellHeight * scale / 2, r.right, r.bottom}, style.outline);
      if (!text.empty()) {
        const int w = TextWidth(text, scale);
        // Clears the border behind the caption with 2 pixels to spare on either side: the text
        // covers left + 8 to left + 8 + w, the gap left + 6 to left + 10 + w.
        Fill(canvas, {r.left + 6, r.top, r.left + 10 + w, r.top + kCellHeight * scale}, style.background);
        canvas.Text(r.left + 8, r.top, text, pointSize);
      }
      break;
    }
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
      // With this style flag off, push buttons, check boxes, radio buttons and edit fields are
      // left out; labels, group boxes and frames are still drawn.
      if (!style.buttons) break;
      Fill(canvas, r, style.face);
      Outline(canvas, r, style.outline);
      const int w = TextWidth(text, scale), h = TextHeight(text, scale);
      // A text wider than the button gives a negative offset and starts left of it: width 40 and
      // text 50 give -5.
      canvas.Text(r.left + (r.Width() - w) / 2, r.top + (r.Height() - h) / 2 + 1, text, pointSize);
      break;
    }
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: {
      if (!style.buttons) break;
      // At scale 1 the box is 9 - 2 = 7 pixels, and the inset of 2 on each side leaves a mark of
      // 3.
      const int box = kCellHeight * scale - 2, top = r.top + (r.Height() - box) / 2;
      canvas.FillWhiteRect(r.left, top, r.left + box, top + box);
      Outline(canvas, {r.left, top, r.left + box, top + box}, style.outline);
      // A control with kStaticId is not looked up in the Ui, so it is drawn unchecked.
      if (c.id != kStaticId && ui.GetCheck(c.id)) Fill(canvas, {r.left + 2, top + 2, r.left + box - 2, top + box - 2}, style.text);
      canvas.Text(r.left + box + 4, top, text, pointSize);
      break;
    }
    case ControlKind::Edit:
    case ControlKind::EditRight:
    case ControlKind::EditMultiLine: {
      if (!style.buttons) break;
      canvas.FillWhiteRect(r.left, r.top, r.right, r.bottom);
      Outline(canvas, r, style.outline);
      const int w = TextWidth(text, scale);
      // Right-aligned text is placed back from the right edge, so a long one extends to the left.
      const int x = c.kind == ControlKind::EditRight ? r.right - 3 - w : r.left + 3;
      canvas.Text(x, r.top + 2, text, pointSize);
      break;
    }
    case ControlKind::Frame: {
      // Inside the viewport the frame's corner is 0, 0, which is why the outline starts there. It
      // must be cleared afterwards, since the next controls use dialog coordinates.
      canvas.SetViewport(r.left, r.top, r.Width(), r.Height());
      Outline(canvas, {0, 0, r.Width(), r.Height()}, style.outline);
      dialog.OnPaint(c.id, canvas);
      canvas.ClearViewport();
      break;
    }
    default:
      break;
  }
}

}  // namespace

// The division drops the fraction: 7 units give 21 / 2 = 10 pixels.
int DialogUnitsToPixels(int units) { return units * 3 / 2; }

RasterCanvas PaintDialogPicture(DialogObject& dialog, const Ui& ui, const DialogPictureStyle& style) {
  const DialogTemplate& t = dialog.Template();
  RasterCanvas canvas(DialogUnitsToPixels(t.width), DialogUnitsToPixels(t.height), style.background);
  canvas.SetTextDrawing(true, style.text);
  for (int pass = 0; pass < 2; ++pass)
    for (const ControlTemplate& c : t.controls) {
      // Group boxes are painted in pass 0 and everything else in pass 1, so that a caption's
      // background fill cannot wipe out a control that overlaps it.
      if ((c.kind == ControlKind::GroupBox) != (pass == 0) || !Visible(c, ui)) continue;
      PaintControl(dialog, ui, c, t.fontPointSize, style, canvas);
    }
  return canvas;
}

RasterCanvas WithTitleBar(const RasterCanvas& picture, const std::string& latin1Title, Rgb bar, Rgb text) {
  int width = 0, height = 0;
  picture.RasterSize(width, height);
  RasterCanvas titled(width, height + kTitleBarHeight, bar);
  std::vector<Rgb> row(static_cast<size_t>(width));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) row[static_cast<size_t>(x)] = picture.Pixel(x, y);
    // Each row moves down by the bar's height; the rows above keep the bar colour the canvas was
    // created with.
    titled.DrawRgbRow(0, kTitleBarHeight + y, row.data(), width);
  }
  titled.SetTextDrawing(true, text);
  // Size 8 means text scale 1, so the unscaled cell height is enough to centre the title
  // vertically.
  titled.Text(6, (kTitleBarHeight - kCellHeight) / 2, latin1Title, 8);
  return titled;
}

}  // namespace platform
