// The image decoder behind "&Browse Input", on a file in the private folder: a decoded image is
// never empty, the working image holds exactly one byte per pixel and the mask their bits, and a
// refused image leaves nothing.
#pragma once
#include "fuzz/fuzz_folder.h"
#include "zenora/image/image_decode_channels.h"

namespace fuzz {

inline int DecodeOneImage(const std::uint8_t* data, std::size_t size, const char* name) {
  PrivateFolder& folder = PrivateFolder::Get();
  folder.Reset();
  const std::string path = folder.WriteInput(name, {reinterpret_cast<const char*>(data), size});
  zenora::PlaneBytes work;
  zenora::SaturationMask saturated;
  zenora::ChannelDecodeBuffers buffers;
  const zenora::ChannelDecodeResult decoded =
      zenora::DecodeImageChannels(path, zenora::ChannelChoice{true, true, true}, work, saturated, buffers);
  if (decoded.status == zenora::DecodeStatus::kOk) {
    if (decoded.width <= 0 || decoded.height <= 0) Fail("decoded an image without pixels");
    if (static_cast<std::int64_t>(decoded.width) * decoded.height > zenora::kMaxDecodedPixels) Fail("decoded past the limit");
    const auto pixels = static_cast<size_t>(decoded.width) * static_cast<size_t>(decoded.height);
    if (work.size() != pixels || saturated.size() != zenora::MaskWordsFor(pixels)) Fail("image buffers do not match the size");
    if (pixels % 64 != 0 && (saturated.back() >> (pixels % 64)) != 0) Fail("a mask bit is set past the last pixel");
  } else if (!work.empty() || !saturated.empty() || decoded.width != 0 || decoded.height != 0) {
    Fail("a refused image left pixels behind");
  }
  folder.CheckInputsUnchanged();
  folder.CheckNames([name](const std::string& n) { return n == std::string("work/") + name; });
  return 0;
}

}  // namespace fuzz
