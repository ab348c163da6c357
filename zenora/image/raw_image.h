// Headerless 8-bit raw images: one unsigned byte per pixel, rows top to bottom, no padding.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zenora/image/image_buffer.h"
#include "zenora/image/saturation_mask.h"

namespace zenora {

// A path is raw when its last four characters are exactly ".raw" or exactly ".RAW"; any other
// capitalisation goes to the image decoders.
bool IsRawPath(const std::string& path);

enum class RawReadStatus { kOk, kCannotOpen, kTooLarge };

struct RawReadResult {
  RawReadStatus status = RawReadStatus::kOk;
  std::int64_t bytesRead = 0;  // the next write index into workImage
};

// Sizes workImage to max(pixelCount, width x height) zero bytes and `saturated` to as many zero
// bits (reusing their capacity), then reads `height` rows of `width` bytes into workImage, calling
// onRow once before each row. A short file ends the reading at its last byte; the rest stays 0.
// A raw file has no red channel: no pixel is saturated.
// kCannotOpen leaves both buffers zero-filled at full size. A size above kMaxDecodedPixels is
// refused with kTooLarge and empty buffers, rather than an allocation that a stale camera record
// or a huge file could make unbounded.
RawReadResult ReadRawImage(const std::string& path, std::int64_t pixelCount, int width, int height,
                           PlaneBytes& workImage, SaturationMask& saturated,
                           const std::function<void()>& onRow = {});

}  // namespace zenora
