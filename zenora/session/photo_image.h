// The image being analysed: its path and file name, the working and red images, the decoder's
// own memory kept from image to image, and how the image was read (a library decode, with its
// decoded size, or a raw file of so many bytes).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zenora/image/channels.h"
#include "zenora/image/image_decode_channels.h"
#include "zenora/image/raw_image.h"

namespace zenora {

class CPhotoImage {
 public:
  // The file being read: `path` as picked, `fileName` its name part (the transects' base name).
  void Name(const std::string& path, const std::string& fileName);
  const std::string& Path() const { return path_; }
  const std::string& FileName() const { return fileName_; }

  // A pick is starting: until a library decode succeeds the image does not count as decoded.
  void BeginRead() { fromLibrary_ = false; }
  // Decodes and reduces `path` straight into the two images. On success the image counts as
  // decoded by the library, of the decoded size; on failure the image is forgotten (whether the
  // image counts as decoded is left as it was).
  ChannelDecodeResult Decode(const std::string& path, ChannelChoice channels);
  // The raw file's byte count, which decides its size (0 when it cannot be had).
  std::int64_t TakeRawSize(const std::string& path);
  // Reads the raw file of TakeRawSize into rows of `width` bytes.
  RawReadResult ReadRaw(const std::string& path, int width, int height, const std::function<void()>& onRow);
  // The two images enlarged with zero bytes to cover width x height pixels; false past
  // kMaxDecodedPixels.
  bool Cover(int width, int height);
  // No image held: both buffers empty, no pixel count.
  void Forget();
  // Gamma back-correction of the working image's width x height pixels (1: none).
  void GammaBack(int width, int height, double gamma);

  bool Empty() const { return work_.empty(); }
  const std::vector<std::uint8_t>& Work() const { return work_; }
  const std::vector<std::uint8_t>& Red() const { return red_; }
  bool FromLibrary() const { return fromLibrary_; }
  int DecodedWidth() const { return decodedWidth_; }
  int DecodedHeight() const { return decodedHeight_; }
  std::int64_t PixelCount() const { return pixelCount_; }

 private:
  std::string path_;
  std::string fileName_;
  std::vector<std::uint8_t> work_;
  std::vector<std::uint8_t> red_;
  ChannelDecodeBuffers decodeBuffers_;  // the decoder's own memory, reused from image to image
  bool fromLibrary_ = false;
  int decodedWidth_ = 0;  // shape of the last library decode (size recognition)
  int decodedHeight_ = 0;
  std::int64_t pixelCount_ = 0;  // a raw file's byte count may exceed 32 bits
};

}  // namespace zenora
