/*
 * Turns an image file into a grey working image and a saturation mask, both owned by the caller.
 * The file's signature picks the decoder: JPEG and PNG rows go to the caller's buffers through a
 * ChannelTarget, while other files become a whole colour image first and are reduced afterwards.
 * The target also carries the sizes back, from which the public result is built.
 */
#include "zenora/image/image_decode_channels.h"

#include <algorithm>

#include "zenora/image/image_decode_formats.h"

namespace zenora {
namespace {

DecodeStatus DecodeAny(const std::string& path, detail::ChannelTarget& target, ChannelDecodeBuffers& buffers) {
  detail::ImageFile file;
  DecodeStatus status = file.Open(path);
  if (status != DecodeStatus::kOk) return status;
  switch (file.Kind()) {
    case detail::ImageKind::kJpeg:
      return detail::DecodeJpegRows(file.Stream(), target, buffers.fileBytes, buffers.rows);
    case detail::ImageKind::kPng:
      return detail::DecodePngRows(file.Stream(), target, buffers.rows, buffers.whole);
    case detail::ImageKind::kOther:
      break;
  }
  // BMP and Targa are decoded whole, then reduced.
  status = file.ReadAll(buffers.fileBytes);
  if (status == DecodeStatus::kOk) status = detail::DecodeBmpOrTargaFile(buffers.fileBytes, buffers.whole);
  if (status != DecodeStatus::kOk) return status;
  // ReduceChannels is not handed the target itself, so the size is recorded here for DecodeInto to
  // read.
  target.width = buffers.whole.width;
  target.height = buffers.whole.height;
  ReduceChannels(buffers.whole, target.channels.red, target.channels.green, target.channels.blue, target.workImage,
                 target.saturated);
  return DecodeStatus::kOk;
}

// The whole image is held unless the decoder said otherwise.
DecodeStatus DecodeInto(const std::string& path, detail::ChannelTarget& target, ChannelDecodeBuffers& buffers) {
  const DecodeStatus status = DecodeAny(path, target, buffers);
  // A held width of 0 means that no decoder set a region: a 640 x 480 BMP then gets {0, 0, 640,
  // 480}.
  if (status == DecodeStatus::kOk && target.held.width == 0) {
    target.held = {0, 0, target.width, target.height};
    target.imageWidth = target.width;
    target.imageHeight = target.height;
  }
  return status;
}

}  // namespace

// The sums are 64-bit, so a left edge plus width beyond the int range cannot overflow. For
// example, {-10, 5, 30, 20} in a 100 x 15 image gives columns 0 to 20 and rows 5 to 15, hence {0,
// 5, 20, 10}.
ImageRegion ClampRegion(const ImageRegion& wanted, int width, int height) {
  const std::int64_t left = std::max<std::int64_t>(wanted.left, 0);
  const std::int64_t top = std::max<std::int64_t>(wanted.top, 0);
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{wanted.left} + wanted.width, width);
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{wanted.top} + wanted.height, height);
  // Negative sizes end here too, since their right or bottom edge falls before the start.
  if (right <= left || bottom <= top) return {};
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left), static_cast<int>(bottom - top)};
}

ChannelDecodeResult DecodeImageChannels(const std::string& path, ChannelChoice channels,
                                        PlaneBytes& workImage, SaturationMask& saturated,
                                        ChannelDecodeBuffers& buffers, const RegionChoice& region) {
  detail::ChannelTarget target{channels, workImage, saturated};
  // The pointer is set even when the caller passed no region; the function it points to is then
  // empty.
  target.region = &region;
  const DecodeStatus status = DecodeInto(path, target, buffers);
  if (status != DecodeStatus::kOk) {
    workImage.clear();  // both keep their capacity for the next image
    saturated.clear();
    // A decoder may fail after it has set sizes in the target, so zeros are returned instead of
    // those.
    return {status, 0, 0, {}};
  }
  return {DecodeStatus::kOk, target.imageWidth, target.imageHeight, target.held};
}

}  // namespace zenora
