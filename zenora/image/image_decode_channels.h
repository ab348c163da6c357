// Decoding straight into the working grey image and the saturation mask, band by band, without a
// full-size colour buffer.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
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

// A rectangle of image pixels: columns left..left + width - 1, rows top..top + height - 1.
struct ImageRegion {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const ImageRegion&, const ImageRegion&) = default;
  bool Contains(const ImageRegion& inner) const {
    return inner.left >= left && inner.top >= top && inner.left + inner.width <= left + width &&
           inner.top + inner.height <= top + height;
  }
};

// The region `wanted` clamped to a width x height image; empty (width or height 0) when they do
// not meet.
ImageRegion ClampRegion(const ImageRegion& wanted, int width, int height);

// Given the image's size as its header gives it, the part of it the caller will read (none: all
// of it). Asked once per image, before its pixels are decoded.
using RegionChoice = std::function<std::optional<ImageRegion>(int width, int height)>;

struct ChannelDecodeResult {
  DecodeStatus status = DecodeStatus::kCannotOpen;
  int width = 0;  // the decoded size, 0 x 0 after a failure
  int height = 0;
  // The pixels the working image and the mask hold: the whole image, or the region chosen; the
  // image's rows are held.width bytes wide.
  ImageRegion held;
};

// Decodes `path`, choosing the decoder from the file's first bytes (not its extension), and
// reduces it as ReduceChannels does: afterwards workImage holds exactly width x height bytes and
// `saturated` their bits (saturation_mask.h). Accepted: JPEG (grey or colour, not CMYK), every PNG, BMP
// (uncompressed 1 to 32 bits, bit fields, run-length 4 and 8 bits) and Targa (colour-mapped,
// true-colour, grey, raw or run-length; its origin bit sets the row order). A file cut short, or
// one that its decoder reports as damaged (for JPEG: any decoder warning), is refused with
// kCorrupt rather than shown half grey; 16-bit PNG samples are scaled with rounding
// (v x 255 / 65535). JPEG and non-interlaced PNG are decoded a few rows at a time straight into
// the image and the mask; interlaced PNG, BMP and Targa through `buffers.whole`. Both keep their
// capacity, and no byte of them is cleared before the decoder writes it. On failure both are
// emptied.
//
// With `region`, a sequential JPEG decodes only the rows and columns of the chosen region (clamped
// to the image; an empty one means the whole image): the image and the mask then hold just the
// region, row by row, with exactly the bytes and bits the whole decode gives there. The rest of the file is still
// read through the decoder, so a damaged or cut file is refused as it is without a region.
// Progressive JPEG and the other formats are decoded whole (`held` says which).
ChannelDecodeResult DecodeImageChannels(const std::string& path, ChannelChoice channels,
                                        PlaneBytes& workImage, SaturationMask& saturated,
                                        ChannelDecodeBuffers& buffers, const RegionChoice& region = {});

}  // namespace zenora
