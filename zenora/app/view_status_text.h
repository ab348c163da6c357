// What the line under the image view says: the pixel under the pointer and the zoom. Texts are
// Latin-1, as the window shows them.
#pragma once
#include <string>

#include "zenora/paint/image_view_paint.h"

namespace zenora {

// "x 1305  y 1006  grey 143  zenith 23.4°  azimuth 120.0°  ring 3" (rings counted from 1 as the
// ring label counts them; "no ring" off the rings, "azimuth -" at the centre itself); empty off
// the photograph.
std::string PixelStatusText(const PixelProbe& probe);
// "Zoom 14.6 %" (one decimal below 10 %, none above); "Zoom 100 %" at 1:1.
std::string ZoomText(double zoom);

}  // namespace zenora
