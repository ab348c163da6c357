// The pick: the image decoded through the library (or read raw) into the working image, and the
// geometry step that places the hemisphere on it.
#include <algorithm>

#include "platform/core/filesystem.h"
#include "zenora/image/camera.h"
#include "zenora/image/raw_image.h"
#include "zenora/session/photo_session.h"
#include "zenora/image/gamma_back.h"

namespace zenora {

// After an abandoned pick the session holds no image: the buffers are empty and the size is 0
// (so a later pass reports the zero size instead of reading a stale one); the rest of the
// geometry keeps its values.
void CPhotoSession::ForgetImage() {
  workImage_.clear();
  redImage_.clear();
  geometry_.imageWidth = 0;
  geometry_.imageHeight = 0;
  pixelCount_ = 0;
}

// The one place where the pick decodes a file that is not raw.
bool CPhotoSession::DecodeThroughLibrary(const std::string& path, const PickInput& input) {
  // Decoded and reduced in one go: the working image and the red image are filled band by band.
  const ChannelDecodeResult decoded =
      DecodeImageChannels(path, {input.useRed, input.useGreen, input.useBlue}, workImage_, redImage_, decodeBuffers_);
  if (decoded.status != DecodeStatus::kOk) {
    observer_.Warning("Problem with image");
    ForgetImage();
    return false;
  }
  geometry_.imageWidth = decoded.width;
  geometry_.imageHeight = decoded.height;
  decodedWidth_ = decoded.width;
  decodedHeight_ = decoded.height;
  pixelCount_ = static_cast<std::int64_t>(geometry_.imageWidth) * geometry_.imageHeight;
  if (!input.useRed && !input.useGreen && !input.useBlue)
    observer_.Warning("Could not read the file ... please select at least one channel");
  return true;
}

bool CPhotoSession::EnsureImageBuffers() {
  const std::int64_t needed =
      static_cast<std::int64_t>(std::max(geometry_.imageWidth, 0)) * std::max(geometry_.imageHeight, 0);
  if (needed > kMaxDecodedPixels) return false;
  const auto size = static_cast<std::size_t>(needed);
  if (workImage_.size() < size) workImage_.resize(size, 0);
  if (redImage_.size() < size) redImage_.resize(size, 0);
  return true;
}

GeometrySettings CPhotoSession::GeometryStep(const GeometrySettings& settings) {
  GeometrySettings out = settings;
  HemisphereGeometry& g = out.geometry;
  discAssumed_ = false;
  if (settings.useLastCamera) {
    g = {lastCamera_.width, lastCamera_.height, lastCamera_.centreX, lastCamera_.centreY, lastCamera_.pixels180};
    out.gamma = lastCamera_.gamma;
  } else {
    // A raw file's size comes from its byte count alone; a library image keeps the decoded size
    // when it is not a known one.
    if (!imageFromLibrary_) {
      g.imageWidth = 0;
      g.imageHeight = 0;
    }
    const GeometryDecision d = imageFromLibrary_
                                   ? DecideLibraryGeometry(decodedWidth_, decodedHeight_, g.imageWidth, g.imageHeight)
                                   : DecideRawGeometry(pixelCount_);
    if (d.message) observer_.Warning(*d.message);
    discAssumed_ = d.discAssumed;
    g = {d.geometry.imageWidth, d.geometry.imageHeight, d.geometry.centreX, d.geometry.centreY, d.geometry.pixels180};
    out.fromAngle = d.fromAngle;
    out.toAngle = d.toAngle;
  }
  SaveCamera(g, out.gamma);
  geometry_ = g;
  gamma_ = out.gamma;
  observer_.ProgressStart(0, g.imageHeight, 1);
  return out;
}

void CPhotoSession::BeginPick() { imageFromLibrary_ = false; }

FisheyeDisc CPhotoSession::FindCircle() const {
  const auto pixels = static_cast<std::size_t>(std::max(geometry_.imageWidth, 0)) *
                      static_cast<std::size_t>(std::max(geometry_.imageHeight, 0));
  if (workImage_.empty() || workImage_.size() < pixels) return {};
  return FindFisheyeDisc(workImage_.data(), geometry_.imageWidth, geometry_.imageHeight);
}

FisheyeDisc CPhotoSession::FindCircleInFile(const std::string& path, bool useRed, bool useGreen, bool useBlue) {
  std::vector<std::uint8_t> work, red;
  ChannelDecodeBuffers buffers;
  const ChannelDecodeResult decoded = DecodeImageChannels(path, {useRed, useGreen, useBlue}, work, red, buffers);
  if (decoded.status != DecodeStatus::kOk) return {};
  return FindFisheyeDisc(work.data(), decoded.width, decoded.height);
}

PickResult CPhotoSession::Pick(const PickInput& input) {
  PickResult result;
  imageFromLibrary_ = false;
  inputPath_ = input.path;
  inputFileName_ = input.fileName;
  result.resultsPath = ResultsPathFor(input.path);
  geometry_ = input.settings.geometry;
  gamma_ = input.settings.gamma;
  // The previous image is given up: the decoder or the raw reader sizes both buffers anew
  // (keeping their capacity, so a same-sized image is read without clearing them first).
  rawWriteIndex_ = 0;
  const auto settingsNow = [&] {
    GeometrySettings s = input.settings;
    s.geometry = geometry_;
    s.gamma = gamma_;
    return s;
  };
  const auto abandon = [&](const GeometrySettings& s) {
    observer_.Warning("Problem with image");
    ForgetImage();
    result.settings = s;
    result.settings.geometry = geometry_;
    return result;
  };

  if (!IsRawPath(input.path)) {
    if (!DecodeThroughLibrary(input.path, input)) {
      result.settings = settingsNow();
      return result;
    }
    imageFromLibrary_ = true;
    result.settings = GeometryStep(settingsNow());
    // With the last camera record the size may differ from the decoded one: the buffers are
    // enlarged with zero bytes so that they keep covering the image size.
    if (!EnsureImageBuffers()) return abandon(result.settings);
    observer_.ProgressStart(0, geometry_.imageHeight, 1);
  } else {
    // The size of a raw file decides its dimensions. A file (or a camera record) larger than the
    // decoders would accept is refused like an unreadable image.
    pixelCount_ = platform::FileSize(input.path).value_or(0);
    if (pixelCount_ > kMaxDecodedPixels) return abandon(settingsNow());
    result.settings = GeometryStep(settingsNow());
    const RawReadResult read = ReadRawImage(input.path, pixelCount_, geometry_.imageWidth, geometry_.imageHeight,
                                            workImage_, redImage_, [this] { observer_.ProgressAdvance(); });
    if (read.status == RawReadStatus::kTooLarge) return abandon(result.settings);
    if (read.status == RawReadStatus::kCannotOpen) observer_.Warning("Error during opening Image File");
    rawWriteIndex_ = read.bytesRead;
  }
  const std::int64_t frame = static_cast<std::int64_t>(geometry_.imageWidth) * geometry_.imageHeight;
  ApplyGammaBack(workImage_.data(), static_cast<std::size_t>(std::clamp<std::int64_t>(frame, 0, static_cast<std::int64_t>(workImage_.size()))), input.gammaBack);
  result.loaded = true;
  result.discAssumed = discAssumed_;
  return result;
}

}  // namespace zenora
