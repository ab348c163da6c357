/*
 * Fills and maintains the working image and its saturation mask, from a library decode or a raw
 * file. After either read, Cover enlarges the buffers and GammaBack corrects the bytes in place.
 * GammaBack also remembers its size and gamma, which lets Reach decode the file again and repeat
 * both steps when a region outside the held one is needed.
 */
#include "zenora/session/photo_image.h"

#include <algorithm>

#include "platform/core/text_file.h"
#include "zenora/image/gamma_back.h"

namespace zenora {

void CPhotoImage::Name(const std::string& path, const std::string& fileName) {
  path_ = path;
  fileName_ = fileName;
}

ChannelDecodeResult CPhotoImage::Decode(const std::string& path, ChannelChoice channels, const RegionChoice& region) {
  const ChannelDecodeResult decoded = DecodeImageChannels(path, channels, work_, saturated_, decodeBuffers_, region);
  if (decoded.status != DecodeStatus::kOk) {
    Forget();
    return decoded;
  }
  fromLibrary_ = true;
  decodedWidth_ = decoded.width;
  decodedHeight_ = decoded.height;
  pixelCount_ = static_cast<std::int64_t>(decoded.width) * decoded.height;
  held_ = decoded.held;
  channels_ = channels;
  // A fresh decode has had no enlargement or correction yet, so the values remembered from the
  // previous image are dropped.
  pickWidth_ = 0;
  pickHeight_ = 0;
  gammaBack_ = 1.0;
  return decoded;
}

bool CPhotoImage::Reach(const ImageRegion& needed, int width, int height) {
  if (Whole() || (width == decodedWidth_ && height == decodedHeight_ && held_.Contains(needed))) return true;
  const bool sameSize = width == decodedWidth_ && height == decodedHeight_;
  const RegionChoice region = [&](int, int) { return sameSize ? std::optional(needed) : std::nullopt; };
  // Copied before Decode, which resets these members on success.
  const int pickWidth = pickWidth_;
  const int pickHeight = pickHeight_;
  const double gammaBack = gammaBack_;
  if (Decode(path_, channels_, region).status != DecodeStatus::kOk) return false;
  // The new decode has only the decoded size, so a whole image must be enlarged to the pick's size
  // before the correction runs.
  if (Whole() && !Cover(pickWidth, pickHeight)) return false;
  GammaBack(pickWidth, pickHeight, gammaBack);
  return true;
}

std::int64_t CPhotoImage::TakeRawSize(const std::string& path) {
  // An empty region makes Whole() true, so later steps treat the raw image as complete.
  held_ = {};
  pixelCount_ = platform::FileSize(path).value_or(0);
  return pixelCount_;
}

RawReadResult CPhotoImage::ReadRaw(const std::string& path, int width, int height, const std::function<void()>& onRow) {
  return ReadRawImage(path, pixelCount_, width, height, work_, saturated_, onRow);
}

bool CPhotoImage::Cover(int width, int height) {
  // Negative sides count as 0, and the product is formed in 64 bits so that the limit check sees
  // the true size.
  const std::int64_t needed = static_cast<std::int64_t>(std::max(width, 0)) * std::max(height, 0);
  if (needed > kMaxDecodedPixels) return false;
  if (!Whole()) return true;
  const auto size = static_cast<std::size_t>(needed);
  // The buffers only grow here; one that is already larger keeps its size and contents.
  if (work_.size() < size) work_.resize(size, 0);
  if (saturated_.size() < MaskWordsFor(size)) saturated_.resize(MaskWordsFor(size), 0);
  return true;
}

void CPhotoImage::Forget() {
  work_.clear();
  saturated_.clear();
  pixelCount_ = 0;
  held_ = {};
}

void CPhotoImage::GammaBack(int width, int height, double gamma) {
  pickWidth_ = width;
  pickHeight_ = height;
  gammaBack_ = gamma;
  // A region held lies inside the decoded image, which is the image size here: all of it.
  const std::int64_t frame = Whole() ? static_cast<std::int64_t>(std::max(width, 0)) * std::max(height, 0)
                                     : static_cast<std::int64_t>(work_.size());
  const std::int64_t held = static_cast<std::int64_t>(work_.size());
  // The smaller count keeps the correction inside the buffer: a 20 x 10 frame over 150 held bytes
  // corrects 150.
  ApplyGammaBack(work_.data(), static_cast<std::size_t>(std::min(frame, held)), gamma);
}

}  // namespace zenora
