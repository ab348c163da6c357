/*
 * Limits the ring count to 1..kMaxRings; zero or less gives 1.
 */
#include "zenora/paint/view_paint_input.h"

#include <algorithm>

namespace zenora {

int PaintRingCount(const ViewPaintInput& input) { return std::clamp(input.ringCount, 1, kMaxRings); }

}  // namespace zenora
