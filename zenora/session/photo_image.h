// The image being analysed: its path and file name, the working image and the saturation mask of
// its red channel, the decoder's own memory kept from image to image, and how the image was read
// (a library decode, with its decoded size, or a raw file of so many bytes).
//
// A library decode may hold only a region of the image (the disc's box, see disc_region.h): the
// working image is then Held().width bytes wide and starts at the region's corner, as the mask. Whole() tells;
// Reach() decodes the file again when a region that is not held is needed.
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
  // Decodes and reduces `path` straight into the working image and the mask. On success the image counts as
  // decoded by the library, of the decoded size; on failure the image is forgotten (whether the
  // image counts as decoded is left as it was).
  // With `region`, a JPEG may be decoded only in the region it chooses.
  ChannelDecodeResult Decode(const std::string& path, ChannelChoice channels, const RegionChoice& region = {});
  // The pixels held: the whole decoded image, or a region of it (an empty region for a raw file
  // and no image).
  const ImageRegion& Held() const { return held_; }
  // The working image and the mask are the whole decoded image (or a raw file), addressed
  // y x width + x.
  bool Whole() const {
    return !fromLibrary_ || held_.width == 0 || held_ == ImageRegion{0, 0, decodedWidth_, decodedHeight_};
  }
  // Makes the image hold `needed` of a width x height image: nothing to do when it is whole or
  // holds that region already; otherwise the file is decoded again, just `needed` when the size
  // is the decoded one, else whole, and the enlargement and gamma back-correction of the pick are
  // done again. False when the file can no longer be decoded (the image is then forgotten).
  bool Reach(const ImageRegion& needed, int width, int height);
  // The raw file's byte count, which decides its size (0 when it cannot be had).
  std::int64_t TakeRawSize(const std::string& path);
  // Reads the raw file of TakeRawSize into rows of `width` bytes.
  RawReadResult ReadRaw(const std::string& path, int width, int height, const std::function<void()>& onRow);
  // The working image enlarged with zero bytes and the mask with zero bits to cover
  // width x height pixels; false past kMaxDecodedPixels.
  // A region held is left as it is (its size is only checked).
  bool Cover(int width, int height);
  // No image held: both buffers empty, no pixel count.
  void Forget();
  // Gamma back-correction of the working image's width x height pixels (1: none), every pixel
  // of a region held. Remembered for a later Reach.
  void GammaBack(int width, int height, double gamma);

  bool Empty() const { return work_.empty(); }
  const PlaneBytes& Work() const { return work_; }
  // Bit i: the red byte of working pixel i is saturated (saturation_mask.h).
  const SaturationMask& Saturated() const { return saturated_; }
  bool FromLibrary() const { return fromLibrary_; }
  int DecodedWidth() const { return decodedWidth_; }
  int DecodedHeight() const { return decodedHeight_; }
  std::int64_t PixelCount() const { return pixelCount_; }

 private:
  std::string path_;
  std::string fileName_;
  PlaneBytes work_;
  SaturationMask saturated_;
  ChannelDecodeBuffers decodeBuffers_;  // the decoder's own memory, reused from image to image
  ImageRegion held_;
  ChannelChoice channels_;  // of the last library decode, for Reach
  // What the pick did after the decode, for Reach: the size covered and the gamma applied.
  int pickWidth_ = 0;
  int pickHeight_ = 0;
  double gammaBack_ = 1.0;
  bool fromLibrary_ = false;
  int decodedWidth_ = 0;  // shape of the last library decode (size recognition)
  int decodedHeight_ = 0;
  std::int64_t pixelCount_ = 0;  // a raw file's byte count may exceed 32 bits
};

}  // namespace zenora
