// Reduction of a decoded colour image to the working grey image.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "zenora/image/image_decode.h"

namespace zenora {

// The colour channels averaged into the working image (the Red, Green and Blue check boxes).
struct ChannelChoice {
  bool red = false;
  bool green = false;
  bool blue = true;
};

// One pass over the pixels: redImage[i] is the red byte of pixel i, workImage[i] the mean of the
// ticked channels truncated toward zero ((R + G) / 2 of 101 and 50 is 75), or 0 when no channel
// is ticked. Both buffers are resized to width x height bytes, keeping their capacity.
void ReduceChannels(const RgbImage& image, bool useRed, bool useGreen, bool useBlue,
                    std::vector<std::uint8_t>& workImage, std::vector<std::uint8_t>& redImage);

// The same reduction for `count` consecutive pixels of three bytes each, written to work[0..count)
// and red[0..count): the band decoders call it once per band of rows.
void ReduceRgbPixels(const std::uint8_t* rgb, std::size_t count, ChannelChoice channels,
                     std::uint8_t* work, std::uint8_t* red);
// The same without the byte shuffles ReduceRgbPixels takes on processors that have them: the
// path of the others, with the same bytes (kept callable so that it is tested everywhere).
void ReduceRgbPixelsWithoutShuffles(const std::uint8_t* rgb, std::size_t count, ChannelChoice channels,
                                    std::uint8_t* work, std::uint8_t* red);

// The reduction of grey pixels (red = green = blue = v): red[i] = v, and work[i] = v when any
// channel is ticked (the mean of equal values), else 0. `grey` may be `red` itself.
void ReduceGreyPixels(const std::uint8_t* grey, std::size_t count, ChannelChoice channels,
                      std::uint8_t* work, std::uint8_t* red);

}  // namespace zenora
