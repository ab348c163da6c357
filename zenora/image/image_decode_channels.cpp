#include "zenora/image/image_decode_channels.h"

#include "zenora/image/image_decode_formats.h"

namespace zenora {
namespace {

DecodeStatus DecodeInto(const std::string& path, detail::ChannelTarget& target, ChannelDecodeBuffers& buffers) {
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
  target.width = buffers.whole.width;
  target.height = buffers.whole.height;
  ReduceChannels(buffers.whole, target.channels.red, target.channels.green, target.channels.blue, target.workImage,
                 target.redImage);
  return DecodeStatus::kOk;
}

}  // namespace

ChannelDecodeResult DecodeImageChannels(const std::string& path, ChannelChoice channels,
                                        std::vector<std::uint8_t>& workImage,
                                        std::vector<std::uint8_t>& redImage,
                                        ChannelDecodeBuffers& buffers) {
  detail::ChannelTarget target{channels, workImage, redImage};
  const DecodeStatus status = DecodeInto(path, target, buffers);
  if (status != DecodeStatus::kOk) {
    workImage.clear();  // both keep their capacity for the next image
    redImage.clear();
    return {status, 0, 0};
  }
  return {DecodeStatus::kOk, target.width, target.height};
}

}  // namespace zenora
