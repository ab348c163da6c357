#include "zenora/session/photo_image.h"

#include <algorithm>

#include "platform/core/text_file.h"
#include "zenora/image/gamma_back.h"

namespace zenora {

void CPhotoImage::Name(const std::string& path, const std::string& fileName) {
  path_ = path;
  fileName_ = fileName;
}

ChannelDecodeResult CPhotoImage::Decode(const std::string& path, ChannelChoice channels) {
  const ChannelDecodeResult decoded = DecodeImageChannels(path, channels, work_, red_, decodeBuffers_);
  if (decoded.status != DecodeStatus::kOk) {
    Forget();
    return decoded;
  }
  fromLibrary_ = true;
  decodedWidth_ = decoded.width;
  decodedHeight_ = decoded.height;
  pixelCount_ = static_cast<std::int64_t>(decoded.width) * decoded.height;
  return decoded;
}

std::int64_t CPhotoImage::TakeRawSize(const std::string& path) {
  pixelCount_ = platform::FileSize(path).value_or(0);
  return pixelCount_;
}

RawReadResult CPhotoImage::ReadRaw(const std::string& path, int width, int height, const std::function<void()>& onRow) {
  return ReadRawImage(path, pixelCount_, width, height, work_, red_, onRow);
}

bool CPhotoImage::Cover(int width, int height) {
  const std::int64_t needed = static_cast<std::int64_t>(std::max(width, 0)) * std::max(height, 0);
  if (needed > kMaxDecodedPixels) return false;
  const auto size = static_cast<std::size_t>(needed);
  if (work_.size() < size) work_.resize(size, 0);
  if (red_.size() < size) red_.resize(size, 0);
  return true;
}

void CPhotoImage::Forget() {
  work_.clear();
  red_.clear();
  pixelCount_ = 0;
}

void CPhotoImage::GammaBack(int width, int height, double gamma) {
  const std::int64_t frame = static_cast<std::int64_t>(std::max(width, 0)) * std::max(height, 0);
  const std::int64_t held = static_cast<std::int64_t>(work_.size());
  ApplyGammaBack(work_.data(), static_cast<std::size_t>(std::min(frame, held)), gamma);
}

}  // namespace zenora
