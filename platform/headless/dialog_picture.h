// A picture of a whole dialog as the window would show it, without a toolkit: the background,
// group boxes, labels with their current texts, buttons, check boxes and edits, and every framed
// control painted by the dialog itself. Used to export what a dialog shows (a plot with its axis
// labels, title and legends, which are controls of the window) as an image.
//
// Dialog units become pixels as in the scripted Ui: 3 pixels per 2 units on both axes, so a
// frame has the size the dialog measured when it opened.
#pragma once
#include "platform/ui/ui.h"
#include "platform/headless/raster_canvas.h"

namespace platform {

int DialogUnitsToPixels(int units);

struct DialogPictureStyle {
  Rgb background{225, 209, 212};
  Rgb text{0, 0, 0};
  Rgb outline{128, 128, 128};
  Rgb face{236, 233, 216};   // buttons
  bool buttons = true;       // push buttons, check boxes and edits too, not only the texts
};

// Paints in template order (group boxes underneath), as the window stacks its controls. The
// dialog's OnPaint runs for each Frame control with the canvas's viewport on that frame.
RasterCanvas PaintDialogPicture(DialogObject& dialog, const Ui& ui, const DialogPictureStyle& style = {});

// The picture under a title bar, as the window shows its caption above the dialog: a picture
// saved on its own names what it shows there (the dialog's caption with the file it was drawn from).
inline constexpr int kTitleBarHeight = 20;
RasterCanvas WithTitleBar(const RasterCanvas& picture, const std::string& latin1Title,
                          Rgb bar = {10, 36, 106}, Rgb text = {255, 255, 255});

}  // namespace platform
