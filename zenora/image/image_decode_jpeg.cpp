// JPEG through TurboJPEG, decoded straight into the RGB buffer.
#include <turbojpeg.h>

#include "zenora/image/image_decode_formats.h"

namespace zenora::detail {
namespace {

struct TurboHandle {
  tjhandle handle = tjInitDecompress();
  ~TurboHandle() {
    if (handle != nullptr) tjDestroy(handle);
  }
};

// The accurate integer IDCT (also TurboJPEG's default for decompression) and smooth chroma
// upsampling: the pixels then match what the reference libjpeg settings give. Any warning, above
// all a premature end of the data, refuses the file rather than returning a half-grey image;
// the scan limit guards against progressive files built to take unbounded time.
constexpr int kDecodeFlags = TJFLAG_ACCURATEDCT | TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;

}  // namespace

DecodeStatus DecodeJpeg(const std::uint8_t* data, std::size_t size, RgbImage& image) {
  TurboHandle turbo;
  if (turbo.handle == nullptr) return DecodeStatus::kUnsupported;
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colourSpace = 0;
  const auto length = static_cast<unsigned long>(size);
  if (tjDecompressHeader3(turbo.handle, data, length, &width, &height, &subsampling,
                          &colourSpace) != 0) {
    return DecodeStatus::kCorrupt;
  }
  // Colour conversion from CMYK/YCCK to RGB is not offered by the decompressor.
  if (colourSpace == TJCS_CMYK || colourSpace == TJCS_YCCK) return DecodeStatus::kUnsupported;
  const DecodeStatus sized = PrepareRgbImage(width, height, image);
  if (sized != DecodeStatus::kOk) return sized;
  if (tjDecompress2(turbo.handle, data, length, image.pixels.data(), width, width * 3, height,
                    TJPF_RGB, kDecodeFlags) != 0) {
    return DecodeStatus::kCorrupt;
  }
  return DecodeStatus::kOk;
}

}  // namespace zenora::detail
