// Reduction of a decoded colour image to the working grey image and the saturation mask.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "zenora/image/image_buffer.h"
#include "zenora/image/image_decode.h"
#include "zenora/image/saturation_mask.h"

namespace zenora {

// The colour channels averaged into the working image (the Red, Green and Blue check boxes).
struct ChannelChoice {
  bool red = false;
  bool green = false;
  bool blue = true;
};

// One pass over the pixels: workImage[i] is the mean of the ticked channels of pixel i truncated
// toward zero ((R + G) / 2 of 101 and 50 is 75), or 0 when no channel is ticked, and bit i of
// `saturated` tells whether its red byte exceeds kSaturatedRed. The working image is resized to
// width x height bytes and the mask to their bits, both keeping their capacity.
void ReduceChannels(const RgbImage& image, bool useRed, bool useGreen, bool useBlue, PlaneBytes& workImage,
                    SaturationMask& saturated);

// The same reduction for `count` consecutive pixels of three bytes each, written to work[0..count)
// and to the `count` bits of `saturated`: the band decoders call it once per band of rows.
void ReduceRgbPixels(const std::uint8_t* rgb, std::size_t count, ChannelChoice channels,
                     std::uint8_t* work, MaskRun saturated);
// The same without the byte shuffles ReduceRgbPixels takes on processors that have them: the
// path of the others, with the same bytes (kept callable so that it is tested everywhere).
void ReduceRgbPixelsWithoutShuffles(const std::uint8_t* rgb, std::size_t count, ChannelChoice channels,
                                    std::uint8_t* work, MaskRun saturated);

// The reduction of grey pixels (red = green = blue = v): the bit of v > kSaturatedRed, and
// work[i] = v when any channel is ticked (the mean of equal values), else 0. `grey` may be
// `work` itself.
void ReduceGreyPixels(const std::uint8_t* grey, std::size_t count, ChannelChoice channels,
                      std::uint8_t* work, MaskRun saturated);

}  // namespace zenora
