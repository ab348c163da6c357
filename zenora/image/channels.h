// Reduction of a decoded colour image to the working grey image.
#pragma once
#include <cstdint>
#include <vector>

#include "zenora/image/image_decode.h"

namespace zenora {

// One pass over the pixels: redImage[i] is the red byte of pixel i, workImage[i] the mean of the
// ticked channels truncated toward zero ((R + G) / 2 of 101 and 50 is 75), or 0 when no channel
// is ticked. Both buffers are resized to width x height bytes, keeping their capacity.
void ReduceChannels(const RgbImage& image, bool useRed, bool useGreen, bool useBlue,
                    std::vector<std::uint8_t>& workImage, std::vector<std::uint8_t>& redImage);

}  // namespace zenora
