/*
 * Turns a pixel probe and a zoom factor into the status texts below the image view.
 */
#include "zenora/app/view_status_text.h"

#include <cmath>

#include "platform/core/cformat.h"
#include "platform/core/latin1.h"

namespace zenora {

std::string PixelStatusText(const PixelProbe& probe) {
  if (!probe.onPhoto) return "";
  const std::string degree(1, platform::kDegreeSign);
  std::string text = platform::Format("x %d  y %d  grey %d  zenith %.1f", probe.x, probe.y, probe.grey, probe.zenith) + degree;
  text += std::isnan(probe.azimuth) ? std::string("  azimuth -") : platform::Format("  azimuth %.1f", probe.azimuth) + degree;
  // Rings are stored from 0, with a negative number for none: ring 2 is shown as 3.
  text += probe.ring < 0 ? std::string("  no ring") : platform::Format("  ring %d", probe.ring + 1);
  return text;
}

std::string ZoomText(double zoom) {
  const double percent = zoom * 100.0;
  // From 9.95 one decimal would round to 10.0, so the decimal is dropped there: 9.94 gives 9.9 and
  // 9.96 gives 10.
  return percent < 9.95 ? platform::Format("Zoom %.1f %%", percent) : platform::Format("Zoom %.0f %%", percent);
}

}  // namespace zenora
