// The part of a photograph the analysis reads: the box around the disc of the sky hemisphere.
#pragma once
#include <optional>

#include "zenora/image/image_decode_channels.h"
#include "zenora/image/lens_projection.h"

namespace zenora {

// Pixels read beyond the exact reach of the disc, against rounding in the lens's radii.
inline constexpr int kDiscRegionMargin = 2;

// The box, clamped to the width x height image, that holds every pixel within the reach of the
// disc centred at (centreX, centreY): the outer bound of the rings of every ring count, and the
// transects' circles up to 91 degrees of zenith. A disc larger than the image, or one off its
// centre, is cut by the image's edges. None when no disc is given (pixels180 <= 0), when its
// reach cannot be bounded, or when the box misses the image: the whole image is then read.
std::optional<ImageRegion> DiscRegion(int centreX, int centreY, const LensProjection& lens, int width, int height);

}  // namespace zenora
