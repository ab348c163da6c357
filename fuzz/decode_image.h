// The image decoders behind "&Browse Input", on a file in the private folder: a decoded image is
// never empty and its buffer holds exactly three bytes per pixel.
#pragma once
#include "fuzz/fuzz_folder.h"
#include "zenora/image/image_decode.h"

namespace fuzz {

inline int DecodeOneImage(const std::uint8_t* data, std::size_t size, const char* name) {
  PrivateFolder& folder = PrivateFolder::Get();
  folder.Reset();
  const std::string path = folder.WriteInput(name, {reinterpret_cast<const char*>(data), size});
  zenora::RgbImage image;
  const zenora::DecodeStatus status = zenora::DecodeImageFile(path, image);
  if (status == zenora::DecodeStatus::kOk) {
    if (image.width <= 0 || image.height <= 0) Fail("decoded an image without pixels");
    if (static_cast<std::int64_t>(image.width) * image.height > zenora::kMaxDecodedPixels) Fail("decoded past the limit");
    if (image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3)
      Fail("pixel buffer does not match the size");
  } else if (!image.pixels.empty() || image.width != 0 || image.height != 0) {
    Fail("a refused image left pixels behind");
  }
  folder.CheckInputsUnchanged();
  folder.CheckNames([name](const std::string& n) { return n == std::string("work/") + name; });
  return 0;
}

}  // namespace fuzz
