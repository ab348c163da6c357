// Decoding straight into the working grey image and the red image, band by band, without a
// full-size colour buffer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "zenora/image/channels.h"
#include "zenora/image/image_decode.h"

namespace zenora {

// The decoders' own memory, kept by the caller from one image to the next so that a batch
// allocates it once. JPEG and PNG files are read a chunk at a time, never whole.
struct ChannelDecodeBuffers {
  std::vector<std::uint8_t> rows;       // one band of decoded colour rows
  std::vector<std::uint8_t> fileBytes;  // a JPEG's header; a BMP or Targa file whole
  RgbImage whole;                       // the colour pixels of BMP, Targa and interlaced PNG
};

struct ChannelDecodeResult {
  DecodeStatus status = DecodeStatus::kCannotOpen;
  int width = 0;  // the decoded size, 0 x 0 after a failure
  int height = 0;
};

// Decodes `path`, choosing the decoder from the file's first bytes (not its extension), and
// reduces it as ReduceChannels does: afterwards workImage and redImage hold exactly
// width x height bytes each. Accepted: JPEG (grey or colour, not CMYK), every PNG, BMP
// (uncompressed 1 to 32 bits, bit fields, run-length 4 and 8 bits) and Targa (colour-mapped,
// true-colour, grey, raw or run-length; its origin bit sets the row order). A file cut short, or
// one that its decoder reports as damaged (for JPEG: any decoder warning), is refused with
// kCorrupt rather than shown half grey; 16-bit PNG samples are scaled with rounding
// (v x 255 / 65535). JPEG and non-interlaced PNG are decoded a few rows at a time straight into
// the two images; interlaced PNG, BMP and Targa through `buffers.whole`. The two images keep
// their capacity, so a same-sized image is decoded without clearing them first. On failure both
// are emptied.
ChannelDecodeResult DecodeImageChannels(const std::string& path, ChannelChoice channels,
                                        std::vector<std::uint8_t>& workImage,
                                        std::vector<std::uint8_t>& redImage,
                                        ChannelDecodeBuffers& buffers);

}  // namespace zenora
